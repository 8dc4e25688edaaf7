#pragma once
// DnaConfig ("Configs/DnaConfig"): per region, the DNA that completes each region level: entry i of
// `dNAs` completes region level i. Every region needs an entry for every level of its level table.
#include <map>
#include <vector>

#include "app_template/configs/Regions.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"

namespace Quillmore::Configs {

class DnaConfig : public platform::Object {
public:
    struct DNAValues {
        std::vector<int> dNAs;

        void VisitFields(platform::FieldVisitor& visitor) { visitor("dNAs", dNAs); }
    };
    using DnaForEvolution = std::map<Vornek::Quillmore::Enums::Regions, DNAValues>;

    DnaForEvolution dnaForEvolution;
};

}  // namespace Quillmore::Configs
