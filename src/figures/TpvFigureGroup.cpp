#include "figures/TpvFigureGroup.h"

#include "platform/TValueStream.h"

void TpvFigureGroup::ReadFields(TThumbnailRecordReader& reader) {
    TpvRechteck::ReadFields(reader);
    TValueStream& s = reader.Stream();
    s.ReadBoolean(); // free rotation and a second flag: nothing a thumbnail shows
    s.ReadBoolean();
    const int count = reader.ReadMemberCount();
    // A damaged member ends the drawing; the members before it are still shown.
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<TpvFigure> member = reader.ReadRecord();
        if (!member) break;
        members_.push_back(std::move(member));
        if (reader.Ended()) break;
    }
}

void TpvFigureGroup::Draw(TScaleCanvas& canvas) const {
    for (const auto& member : members_)
        member->Draw(canvas);
}
