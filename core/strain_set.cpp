#include "core/strain_set.h"

#include <algorithm>
#include <filesystem>

std::string DefaultStrainLabel(std::string_view description, std::string_view filePath) {
    if (!description.empty()) return std::string(description);
    if (!filePath.empty()) return std::filesystem::path(filePath).filename().string();
    return "Typed data";
}

StrainRefusal StrainSet::Add(Strain strain) {
    return Insert(Size(), std::move(strain));
}

StrainRefusal StrainSet::Insert(int index, Strain strain) {
    if (Size() >= kMaxStrains) return StrainRefusal::SetFull;
    if (ValidateDataset(strain.dataset)) return StrainRefusal::NotADataset;
    index = std::clamp(index, 0, Size());
    const bool taken = std::any_of(strains_.begin(), strains_.end(),
                                   [&](const Strain& other) { return other.id == strain.id; });
    if (strain.id <= 0 || taken) strain.id = lastId_ + 1;
    lastId_ = std::max(lastId_, strain.id);
    strains_.insert(strains_.begin() + index, std::move(strain));
    if (reference_ < 0) {
        reference_ = 0;
    } else if (index <= reference_) {
        ++reference_;
    }
    return StrainRefusal::None;
}

void StrainSet::Remove(int index) {
    if (index < 0 || index >= Size()) return;
    strains_.erase(strains_.begin() + index);
    if (index == reference_) {
        reference_ = strains_.empty() ? -1 : 0;
    } else if (index < reference_) {
        // Later strains shift down by one, so the index follows: with reference 3, removing 1
        // leaves the same strain at 2.
        --reference_;
    }
}

void StrainSet::SetReference(int index) {
    if (index >= 0 && index < Size()) reference_ = index;
}

void StrainSet::SetLabel(int index, std::string label) {
    if (index >= 0 && index < Size()) strains_[index].label = std::move(label);
}

void StrainSet::SetWithoutSynergist(int with, int without) {
    if (with < 0 || with >= Size() || without >= Size() || with == without) return;
    strains_[with].withoutSynergistId = without < 0 ? 0 : strains_[without].id;
}

int StrainSet::WithoutSynergist(int index) const {
    if (index < 0 || index >= Size() || strains_[index].withoutSynergistId == 0) return -1;
    for (int i = 0; i < Size(); ++i) {
        if (strains_[i].id == strains_[index].withoutSynergistId) return i;
    }
    return -1;
}

bool StrainSet::AnySynergist() const {
    for (int i = 0; i < Size(); ++i) {
        if (WithoutSynergist(i) >= 0) return true;
    }
    return false;
}

void StrainSet::MarkSynergistsByName() {
    std::vector<std::string> populations;
    std::vector<std::string> insecticides;
    for (const Strain& strain : strains_) {
        populations.push_back(strain.population);
        insecticides.push_back(strain.insecticide);
    }
    for (int i = 0; i < Size(); ++i) {
        if (strains_[i].withoutSynergistId != 0) continue;
        const int without = DatasetWithoutSynergistByName(populations, insecticides, i);
        if (without >= 0) SetWithoutSynergist(i, without);
    }
}

void StrainSet::Move(int from, int to) {
    if (from < 0 || from >= Size() || to < 0 || to >= Size() || from == to) return;
    Strain moved = std::move(strains_[from]);
    strains_.erase(strains_.begin() + from);
    strains_.insert(strains_.begin() + to, std::move(moved));
    if (reference_ == from) {
        reference_ = to;
    } else if (from < reference_ && reference_ <= to) {
        --reference_;
    } else if (to <= reference_ && reference_ < from) {
        ++reference_;
    }
}

LethalLevels StrainSet::SetLevels(std::string_view text) {
    LethalLevels parsed = ParseLethalLevels(text);
    if (parsed.Ok()) levels_ = parsed.percents;
    return parsed;
}

FitStatus StrainSet::SetFitChoice(const FitChoice& choice) {
    const FitStatus problem = FitChoiceProblem(choice);
    if (problem.Ok()) choice_ = choice;
    return problem;
}

std::string InsecticideWithoutSynergist(const std::string& insecticide) {
    const std::size_t plus = insecticide.find('+');
    if (plus == std::string::npos || plus == 0) return {};
    std::string alone = insecticide.substr(0, plus);
    while (!alone.empty() && alone.back() == ' ') alone.pop_back();
    return alone;
}

int DatasetWithoutSynergistByName(const std::vector<std::string>& populations,
                                  const std::vector<std::string>& insecticides, int index) {
    const int size = static_cast<int>(std::min(populations.size(), insecticides.size()));
    if (index < 0 || index >= size) return -1;
    const std::string alone = InsecticideWithoutSynergist(insecticides[index]);
    if (alone.empty()) return -1;
    for (int i = 0; i < size; ++i) {
        if (i != index && populations[i] == populations[index] && insecticides[i] == alone) return i;
    }
    return -1;
}
