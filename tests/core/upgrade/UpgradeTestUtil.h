#pragma once
// A small upgrade table bound as the game's data-table service, and what the log says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DataTables/DRUpgrade.h"
#include "core/DataTables/DataTableExtension.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "framework/DataTableService.h"
#include "support/LogCapture.h"

namespace tw::test {

// One table line: column 0 is a label the game never reads.
inline std::string UpgradeLine(int id, int section, int category, int level, int unlock, int diamonds,
                               const std::string& cost, const std::string& effect) {
    return Format("row\t{0}\t{1}\t{2}\t{3}\t{4}\t{5}\t{6}\t{7}\n", id, section, category, level, unlock, diamonds, cost,
                  effect);
}

class UpgradeTable : public ::testing::Test {
protected:
    void SetUp() override { m_Previous = game::DataTableExtension::Service(); }
    void TearDown() override { game::DataTableExtension::Bind(m_Previous); }

    // Loads the text as the "Upgrade" table and binds it for the lookups.
    const fw::DataTable<game::DRUpgrade>& Load(const std::string& text) {
        std::string error;
        EXPECT_TRUE(service.CreateDataTableFromText<game::DRUpgrade>("", text, "Game/DataTables/Upgrade.txt", error))
            << error;
        game::DataTableExtension::Bind(&service);
        return *service.GetDataTable<game::DRUpgrade>();
    }

    fw::DataTableService service;
    LogCapture log;

private:
    fw::DataTableService* m_Previous = nullptr;
};

}  // namespace tw::test
