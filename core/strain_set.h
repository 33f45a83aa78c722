#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/dataset.h"
#include "core/lethal_levels.h"
#include "core/model_fit.h"
#include "core/replicate_agreement.h"

// The bioassays of one comparison of strains: each dataset with its label,
// the reference strain the ratios are taken against, the mortality levels of
// the lethal doses and ratios, and the model and fit of every line. The
// window "Compare strains" and probit-batch both hold their comparison in one.

inline constexpr int kMaxStrains = 20;

// A dataset of the comparison under its label. Its lines are fitted when
// asked (FitModel of the dataset); a dataset on which the Run stops is
// fitted by maximum likelihood only.
struct Strain {
    std::string label;
    Dataset dataset;  // its source: the data file's path, empty for data typed into the main window
    // A dataset of a table: its population and insecticide (empty for a data
    // file, or a table without insecticides) and the agreement of its
    // replicates, tested on the table's rows before any were pooled.
    std::string population = {};
    std::string insecticide = {};
    ReplicateAgreement replicates = {};
    // The comparison's number of the dataset: given when it is first added (0
    // until then), never given to another, and kept while it moves, also
    // when it is removed and put back.
    int id = 0;
    // This dataset is the same population tested with a synergist (after
    // PBO, say), "with synergist" of the dataset of this id, tested without
    // it; 0 for none. A link to a dataset removed waits for it to be put back.
    int withoutSynergistId = 0;
};

// The insecticide that a table's insecticide with a synergist is given
// with: "Deltamethrin + PBO" is deltamethrin with the synergist PBO, and
// gives "Deltamethrin"; empty when the name holds no synergist.
std::string InsecticideWithoutSynergist(const std::string& insecticide);

// Of datasets named by their populations and insecticides, the index of the
// one that the dataset at `index` is the synergised form of by those names
// (the same population, InsecticideWithoutSynergist of its insecticide), or -1.
int DatasetWithoutSynergistByName(const std::vector<std::string>& populations,
                                  const std::vector<std::string>& insecticides, int index);

// Why a dataset was not added to a comparison.
enum class StrainRefusal {
    None,
    SetFull,      // the comparison already holds kMaxStrains datasets
    NotADataset,  // rows that are not a dataset (ValidateDataset)
};

// The label a dataset starts with: the data file's description, or the file's
// name when the description is empty, or "Typed data" when there is no file.
std::string DefaultStrainLabel(std::string_view description, std::string_view filePath);

class StrainSet {
public:
    // Adds a dataset at the end; the first one added becomes the reference.
    // Gives why it was not added, or None.
    StrainRefusal Add(Strain strain);

    // Adds a dataset at `index` (0 to Size()), the others from there on moving
    // one place down; the reference stays the dataset it was. Refused as Add
    // refuses.
    StrainRefusal Insert(int index, Strain strain);

    // Removes a dataset. When it was the reference, the first remaining one
    // becomes the reference. An index out of range changes nothing.
    void Remove(int index);

    // Makes another dataset the reference; an index out of range changes nothing.
    void SetReference(int index);

    void SetLabel(int index, std::string label);

    // Marks the dataset `with` as the one tested with a synergist, of the
    // dataset `without` tested without it; `without` of -1 clears the mark.
    // An index out of range, or a dataset marked as its own, changes nothing.
    void SetWithoutSynergist(int with, int without);
    // The index of the dataset without the synergist that `index` was tested
    // with it of, or -1 when it is none (or not in the comparison now).
    int WithoutSynergist(int index) const;
    // Some dataset is marked "with synergist" of another in the comparison.
    bool AnySynergist() const;
    // Marks each dataset of a table whose insecticide names a synergist
    // ("Deltamethrin + PBO") "with synergist" of the same population's
    // dataset of the insecticide alone ("Deltamethrin"), where there is one
    // and the dataset is not marked already.
    void MarkSynergistsByName();

    // Moves the dataset at `from` to `to`, the ones between moving one place
    // to make room; the reference stays the dataset it was. An index out of
    // range changes nothing.
    void Move(int from, int to);

    // Reads the levels from a text such as "25, 50, 95" (see ParseLethalLevels)
    // and gives what it read. On a bad entry the levels stay as they were.
    LethalLevels SetLevels(std::string_view text);

    // Chooses the model and fit of every dataset's line and of the tests. A
    // choice that cannot be fitted (the classic fit with the natural
    // mortality estimated) leaves the choice as it was and gives why;
    // otherwise Ok.
    FitStatus SetFitChoice(const FitChoice& choice);

    const std::vector<Strain>& Strains() const { return strains_; }
    int Size() const { return static_cast<int>(strains_.size()); }
    // -1 when there is no dataset.
    int ReferenceIndex() const { return reference_; }
    // Percentages, at first those of kDefaultLethalLevelsText.
    const std::vector<double>& Levels() const { return levels_; }
    // At first the Run's own fit: the probit, classic, natural mortality fixed.
    const FitChoice& Choice() const { return choice_; }

private:
    std::vector<Strain> strains_;
    int reference_ = -1;
    int lastId_ = 0;
    std::vector<double> levels_ = ParseLethalLevels(kDefaultLethalLevelsText).percents;
    FitChoice choice_;
};
