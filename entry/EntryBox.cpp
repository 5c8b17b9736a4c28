// The table of the 35 entry boxes (filled in by the entry rules work).
#include "EntryBox.h"
