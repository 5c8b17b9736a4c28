// The text of veltrano-sim --help.
#include "SimHelp.h"

#include "NumberFormat.h"
#include "ParameterNames.h"
#include "RunTimeline.h"
#include "StartValues.h"
#include "TuningRules.h"

namespace veltrano::tools {

namespace {

constexpr const char* kUsage = R"(Usage: veltrano-sim [STEPS] [--then STEPS]... [--format csv|json | --figures]
                    [--settling-band 1|2|5] [--report FILE [--report-figures]]
                    [--save-session FILE]
       veltrano-sim --check EXERCISE SESSION

Runs the Veltrano control loop simulation through the window's own rules, without a
window. Each group of steps is what a learner does in the window before pressing Run: the
steps act in the order given, the settings carry over from one run to the next, and every
run starts with the full check of the boxes, as the Run button makes it. Successive runs fill
the four case slots (1, 2, 3, 4, 1, ...; cascade runs fill the pairs 1-2, 3-4), keep the
horizon of the first run after a reset, and keep the valve dead band's memory.

Two ways of speaking, never mixed in one command:
  the window's   --box and --exercise type into the entry boxes; every value comes from
                 the boxes through their rules, as in the window.
  the fields'    --set gives raw field values (no box is typed into); each stands over what
                 the full check reads until the window changes the boxes that feed it.
A command with --box or --exercise refuses --set.

Steps of a run:
  --box NAME=TEXT       click into the entry box NAME (txtContGain, txtContPB, txtExercise,
                        ...), select its text, type TEXT key by key and press Enter: the
                        box's key filter, its length limit and its Enter rule act as in the
                        window, and leaving the box runs its leave handling
  --exercise N          type N into txtExercise and press Enter: installs exercise N
  --set NAME=VALUE      the field NAME takes VALUE (names and ranges below); refused when
                        the window shows no box of it that the learner could type into
  --on FLAG             switch an option on, as its menu item or switch does in the window
  --off FLAG            switch it off again; an option already as wanted takes no click.
                        The menus' rules act: switching velocity limiting on switches the
                        quadratic off and back, cascade zeroes the load, presets the primary
                        controller's boxes' values and empties the case store, and so on.
  --slave-mode MODE     click the secondary controller's Man, Auto or Cascade button
  --primary-mode MODE   click the primary controller's Cas or SL (single loop) button
  --steps N             choose Calc. Steps N: {steps} (at the start {start steps})
  --time-scale S        choose Time Scale S: {scales} (at the start {start scale}); it acts
                        at the first run after a reset
  --reset               press Reset: empty the case store
  --session FILE        open the session or exercise file FILE as File > Open Session...
                        does: the whole file is read and checked first, then its settings go
                        in through the menus', switches' and boxes' rules; a session brings
                        back its cases, the horizon and the dead band, an exercise shows its
                        note and locks its boxes (a locked box refuses --box and --set)
  --then                press Run and start the next run's steps (the last run's press
                        needs none)
A step the window would not let the learner take (a disabled menu item, a button under
the cascade panel, a hidden box) ends the command with status 2 and the reason.

Output:
  --format csv          (default) the last run: a header
                        cell,Time,StepTime,ProcessPV,Lag1Out,Lag2Out,ContOut,ValvePos,
                        SlaveContOut,SlavePV,SlaveLag1Out,SlaveLag2Out
                        and one row per cell 0 to N; Time is where the charts and the
                        window's CSV export place the cell (-TotalTime/20 for cell 0)
  --format json         every run as it is made (after a failed run, the runs before it
                        stay a whole document): {"runs":[{"CaseIndex","TotalTime",
                        "TimeStep","Tau","StepCount","parameters":{NAME:value,...},
                        "options":{FLAG:true|false,...},"modes":{"SlaveMode","PrimaryMode"},
                        "figures":{...},"series":{NAME:[cells 0..N],...}},...]}; a cascade
                        run has "secondaryFigures":{...} after "figures"
                        The figures are those of the window's Case Figures: {"Disturbance":
                        "SetPointStep"|"LoadChange"|"ManualStep"|"None","RiseTime",
                        "SettlingTime","Settled","SettlingMin","SettlingMax","Overshoot",
                        "Undershoot","Peak","PeakTime","SteadyStateValue","Offset",
                        "DecayRatio","Period","IAE","ISE","ITAE","MaxError","MaxErrorTime",
                        "OutputMax","OutputMin","SaturatedTime","OutputTravel",
                        "OutputReversals"}, null where a figure does not exist (help topic
                        "Reading a response" defines each)
  --figures             in place of the series: every run's figures alone as CSV, the header
                        Run,CaseIndex,Slot,Loop,Disturbance,RiseTime,... and a row per loop
                        (a cascade run has a Primary and a Secondary row); empty cells where
                        a figure does not exist
  --settling-band P     the settling band of the figures, P % of the step: 1, 2 (the
                        default) or 5
  --report FILE         also write the printed report of the case store after the last run
                        (the page File > Print gives: parameter table and both charts) to
                        FILE as a one-page PDF; it is drawn by the module
                        veltrano-sim-report.so beside the program, which only this loads
  --report-figures      the report gets a second page: the case figures table, as File >
                        Save Report with Figures as PDF... gives it
  Numbers are written in the shortest form that reads back to the same double. The four
  secondary series are computed only in cascade; otherwise they hold what an earlier run
  left (0 before any cascade run). Every notice box the window would show is written to
  standard error as one line "notice: TEXT", every exercise explanation as "note: TEXT".
  --fit                 in place of the series: the process models fitted to the last run,
                        {"models":[{"Model":"FOPDT"|"SOPDT"|"IPDT","Method":"two-point"|
                        "tangent"|"least-squares","Gain","Lag","DeadTime","Lag2","RmsError",
                        "Warnings":[..]},...]}; why a method gave nothing as "note:" lines
                        on standard error
  --tune RULE           in place of the series: the rule's settings in both PID forms,
                        {"rules":[{"Rule","Form":"interacting"|"noninteracting","ContGain",
                        "ContPB","ContResTime","ContResAct","ContDeriv","Warnings":[..]},...]},
                        from the least-squares FOPDT of the last run (repeat for more rules;
                        the rules are listed below)
  --tune all            every rule, each tried on a copy of the last run's loop in Auto as
                        the tuning assistant's Try all does, with its "figures" (null, and a
                        warning saying so, when the trial run failed); one more row per
                        form, "best-iae", from the best-IAE search (overshoot cap 10 %)
  --model K,TAU,THETA   the FOPDT model the rules read instead of the last run's fit
  --save-session FILE   also write the window after the last run to FILE as File > Save
                        Session... does (the full check first), a file the window opens
  --check EXERCISE SESSION
                        run nothing: check the goals of the exercise file EXERCISE (or of the
                        exercise a session file carries) against the cases of the session
                        file SESSION, one line per goal as Check My Answer words it; exit
                        status 0 when every goal is met, 3 when some are not
  --help, -h            show this text

Exit status: 0 when every run succeeded; 1 when a run failed (an overflow or a division by
zero), with the run's notice on standard error, or when standard output or the report
could not be written, with the reason on standard error, or when the session could not be
saved; 2 for bad arguments, a step the window refuses or a session or exercise file that is
refused, with a one-line error on standard error and nothing on standard output; 3 when
--check finds goals not met. Every argument and step is checked before any run.

Option flags (all off at the start): )";

constexpr const char* kExample = R"(
Examples: a set-point response, then the same with twice the gain overlaid in slot 2:
  veltrano-sim --set ContGain=0.5 --then --set ContGain=1 --format json
exercise 4 as the window installs it, run, and run again with the gain typed as 0.3:
  veltrano-sim --exercise 4 --then --box txtContGain=0.3
exercise 4's four gains and their figures, one CSV row each:
  veltrano-sim --exercise 4 --then --box txtContGain=0.3 --then --box txtContGain=0.6 \
    --then --box txtContGain=1.1 --figures
an exercise file installed, tuned and saved, then graded against the exercise's goals:
  veltrano-sim --session exercise.json --box txtContGain=0.4 --save-session ann.json
  for f in students/*.json; do veltrano-sim --check exercise.json "$f" > /dev/null || echo "$f"; done
Exercise 6's bump test and the models fitted to it:
  veltrano-sim --set PlantGain=2 --set PlantLag=0.3 --set PlantLag2=3 --set ManualOutput=70 \
    --on ManualMode --time-scale 2 --fit
)";

// Puts the value in place of the first "{name}" of the text.
void Fill(std::string& text, std::string_view name, const std::string& value) {
    const std::string placeholder = "{" + std::string(name) + "}";
    const std::size_t at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, placeholder.size(), value);
}

}  // namespace

std::string SimHelpText() {
    std::string text = kUsage;
    const RunTimeline startTimeline;
    Fill(text, "steps", StepCountList(" or "));
    Fill(text, "start steps", FormatNumber(startTimeline.StepCount));
    Fill(text, "scales", TimeScaleList(" or "));
    Fill(text, "start scale", FormatNumber(startTimeline.TimeScale));
    text += OptionFlagList();
    text += "\n\nLoop parameters (value at a first run with the boxes' start-up texts; range). An\n"
            "integral time of 10000000 is the \"Off\" of the entry boxes; ContResAct and\n"
            "SlaveResRate are kept for the boxes only and not read by a run.\n";
    const LoopParameters start = entry::FirstRunParameters();
    for (const entry::ParameterRange& field : entry::ParameterRanges()) {
        std::string line = "  " + std::string(field.Name);
        line.resize(18, ' ');
        line += FormatNumber(start.*field.Field);
        std::string range = RangeText(field);
        if (field.Field == &LoopParameters::DampFactor) range += " with Quadratic on";
        if (!range.empty()) {
            line.resize(30, ' ');
            line += range;
        }
        text += line + '\n';
    }
    text += "\nTuning rules (--tune):\n";
    for (const analysis::TuningRule& rule : analysis::TuningRules()) {
        std::string line = "  " + std::string(rule.Name);
        line.resize(18, ' ');
        text += line + std::string(rule.Title) + ", written for the " +
                std::string(analysis::PidFormName(rule.WrittenFor)) + " form\n";
    }
    text += kExample;
    return text;
}

}  // namespace veltrano::tools
