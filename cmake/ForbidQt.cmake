# veltrano_forbid_qt(target): fails the configuration when the target reaches Qt through any
# library it links, directly or through another project target. The engine and the entry
# rules must stay testable without any toolkit.
function(_veltrano_reaches_qt target out)
  set(found FALSE)
  get_target_property(libs ${target} LINK_LIBRARIES)
  get_target_property(ilibs ${target} INTERFACE_LINK_LIBRARIES)
  foreach(lib IN LISTS libs ilibs)
    if(lib MATCHES "^Qt[0-9]*::" OR lib MATCHES "[Qq]t6")
      set(found TRUE)
    elseif(TARGET ${lib} AND NOT lib STREQUAL target)
      get_target_property(imported ${lib} IMPORTED)
      if(NOT imported)
        _veltrano_reaches_qt(${lib} sub)
        if(sub)
          set(found TRUE)
        endif()
      endif()
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(_veltrano_check_no_qt target)
  _veltrano_reaches_qt(${target} found)
  if(found)
    message(FATAL_ERROR "${target} must not link Qt")
  endif()
endfunction()

function(veltrano_forbid_qt target)
  # Deferred arguments are expanded when the call runs, so bake the name in now.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _veltrano_check_no_qt [[${target}]])")
endfunction()
