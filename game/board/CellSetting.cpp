/*
 * Fills a named record from authored JSON by handing the reader each field's key together with the
 * member that receives its value.
 */
#include "game/board/CellSetting.h"

#include "engine/records/RecordReader.h"

#include <utility>

CellSetting::CellSetting(std::string name) : name_(std::move(name)) {}

void CellSetting::Read(engine::RecordReader& reader) {
    reader.Float("throwDistance", throwDistance_);
    reader.Float("throwTime", throwTime_);
    reader.Float("fallDistance", fallDistance_);
    reader.Float("fallTime", fallTime_);
    reader.Float("fallDelay", fallDelay_);
}
