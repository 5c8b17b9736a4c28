// A map-based entry form for the entry tests: box texts, recorded notices and installs.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "EntryBox.h"
#include "EntryForm.h"
#include "LoopParameters.h"

namespace veltrano::entry::testing {

class FakeEntryForm final : public EntryForm {
public:
    // Starts with every box at its design text. The parameters are watched so that an
    // install can record the exercise number it was asked for.
    explicit FakeEntryForm(const LoopParameters& parameters) : parameters_(parameters) {
        for (const BoxFacts& facts : AllBoxes()) texts_[facts.box] = std::string(facts.startText);
    }

    std::string Text(Box box) const override { return texts_.at(box); }
    void SetText(Box box, const std::string& text) override {
        texts_[box] = text;
        journal.push_back(std::string(Facts(box).name) + " := " + text);
    }
    void ErrorMsg(const std::string& text) override {
        notices.push_back(text);
        journal.push_back("notice: " + text);
    }
    void SetExercise() override { installedExercises.push_back(parameters_.ExerciseNumber); }
    void SelectSlaveAuto() override { ++slaveAutoSelections; }
    bool QuadraticMode() const override { return quadratic; }
    bool CascadeMode() const override { return cascade; }

    // Sets a text without recording it, as the learner's typing would.
    void Type(Box box, const std::string& text) { texts_[box] = text; }
    std::map<Box, std::string> Texts() const { return texts_; }
    void Forget() {
        notices.clear();
        journal.clear();
        installedExercises.clear();
        slaveAutoSelections = 0;
    }

    bool quadratic = false;
    bool cascade = false;
    std::vector<std::string> notices;
    std::vector<std::string> journal;  // text writes and notices, in the order they happened
    std::vector<short> installedExercises;
    int slaveAutoSelections = 0;

private:
    const LoopParameters& parameters_;
    std::map<Box, std::string> texts_;
};

// Every double field of LoopParameters with its name, for tests that compare whole records.
struct NamedField {
    double LoopParameters::* field;
    const char* name;
};
inline const std::vector<NamedField>& AllDoubleFields() {
    using P = LoopParameters;
    static const std::vector<NamedField> fields{
        {&P::SetPoint, "SetPoint"},         {&P::ContGain, "ContGain"},
        {&P::ContResTime, "ContResTime"},   {&P::ContResAct, "ContResAct"},
        {&P::ContDeriv, "ContDeriv"},       {&P::FilterTime, "FilterTime"},
        {&P::ManualOutput, "ManualOutput"}, {&P::LoadChg, "LoadChg"},
        {&P::PlantGain, "PlantGain"},       {&P::PlantDeadTime, "PlantDeadTime"},
        {&P::PlantLag, "PlantLag"},         {&P::PlantLag2, "PlantLag2"},
        {&P::DampPeriod, "DampPeriod"},     {&P::DampFactor, "DampFactor"},
        {&P::VelocityLimit, "VelocityLimit"}, {&P::SlaveKc, "SlaveKc"},
        {&P::SlaveResTime, "SlaveResTime"}, {&P::SlaveResRate, "SlaveResRate"},
        {&P::SlaveSP, "SlaveSP"},           {&P::SlaveOut, "SlaveOut"},
        {&P::SlaveDT, "SlaveDT"},           {&P::SlaveL1, "SlaveL1"},
        {&P::SlaveL2, "SlaveL2"},           {&P::SlaveLoad, "SlaveLoad"},
    };
    return fields;
}

// The parameters and the form that shows them, as the window holds them.
struct EntryBench {
    LoopParameters parameters;
    FakeEntryForm form{parameters};
};

}  // namespace veltrano::entry::testing
