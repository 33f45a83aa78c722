#include "ui/table_columns_memory.h"

#include <QSettings>
#include <QString>

namespace {

constexpr const char* kSettingsName = "probit-analysis";
constexpr const char* kTableColumnsSetting = "tables/columns";

}  // namespace

MappingMemory RememberedTableColumns() {
    return ParseMappingMemory(
        QSettings(kSettingsName, kSettingsName).value(kTableColumnsSetting).toString().toStdString());
}

void RememberTableColumns(const MappingMemory& memory) {
    QSettings(kSettingsName, kSettingsName)
        .setValue(kTableColumnsSetting, QString::fromStdString(MappingMemoryText(memory)));
}
