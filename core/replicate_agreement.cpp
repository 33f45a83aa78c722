#include "core/replicate_agreement.h"

#include <map>

#include "core/distribution_tails.h"

namespace {

DoseAgreement AgreementAt(double dose, const std::vector<DoseRow>& batches) {
    DoseAgreement agreement;
    agreement.dose = dose;
    agreement.batches = static_cast<int>(batches.size());
    for (const DoseRow& batch : batches) {
        agreement.tested += batch.sampleSize;
        agreement.dead += batch.deadCount;
    }
    const double pooled = agreement.dead / agreement.tested;
    if (agreement.dead == 0 || agreement.dead == agreement.tested) {
        agreement.uniform = true;
        return agreement;
    }
    for (const DoseRow& batch : batches) {
        const double expectedDead = batch.sampleSize * pooled;
        const double expectedAlive = batch.sampleSize - expectedDead;
        const double difference = batch.deadCount - expectedDead;
        agreement.chiSquare += difference * difference / (expectedDead * (1 - pooled));
        if (expectedDead < 5 || expectedAlive < 5) agreement.smallExpected = true;
    }
    agreement.df = agreement.batches - 1;
    agreement.pValue = ChiSquareUpperTail(agreement.chiSquare, agreement.df);
    return agreement;
}

}  // namespace

ReplicateAgreement TestReplicateAgreement(const std::vector<DoseRow>& batches) {
    std::map<double, std::vector<DoseRow>> byDose;
    for (const DoseRow& batch : batches) byDose[batch.dose].push_back(batch);
    ReplicateAgreement agreement;
    for (const auto& [dose, rows] : byDose) {
        if (rows.size() < 2) continue;
        agreement.doses.push_back(AgreementAt(dose, rows));
        agreement.chiSquare += agreement.doses.back().chiSquare;
        agreement.df += agreement.doses.back().df;
    }
    if (agreement.df > 0) agreement.pValue = ChiSquareUpperTail(agreement.chiSquare, agreement.df);
    return agreement;
}
