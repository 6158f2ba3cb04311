#pragma once

#include "Expand/Text/ZTTextValue.h"
#include "Model/Setting/ZTSettingBody.h"
#include "Model/Setting/ZTSettingReply.h"

#include <QString>
#include <span>
#include <variant>

// One tag of a settings record and the member that holds it, so that a
// record names each tag once: `readFields` fills the members from a reply,
// `writeFields` puts them into a command body in table order. Texts travel
// as they stand, numbers as decimal integers, flags are read as
// ZTSettingReply::flag and written as "true" / "false". Tags with their own
// rules (derived values, passwords, other spellings) stay hand-written.
template <class Model>
struct ZTSettingField
{
    const char *tag;
    std::variant<QString Model::*, qint64 Model::*, bool Model::*> member;
};

template <class Model>
void readFields(Model &model, const ZTSettingReply &reply, std::span<const ZTSettingField<Model>> fields)
{
    for (const ZTSettingField<Model> &field : fields) {
        if (const auto text = std::get_if<QString Model::*>(&field.member))
            model.*(*text) = reply.text(field.tag);
        else if (const auto number = std::get_if<qint64 Model::*>(&field.member))
            model.*(*number) = reply.integer(field.tag);
        else if (const auto flag = std::get_if<bool Model::*>(&field.member))
            model.*(*flag) = reply.flag(field.tag);
    }
}

template <class Model>
void writeFields(const Model &model, ZTSettingBody &body, std::span<const ZTSettingField<Model>> fields)
{
    for (const ZTSettingField<Model> &field : fields) {
        if (const auto text = std::get_if<QString Model::*>(&field.member))
            body.setText(field.tag, model.*(*text));
        else if (const auto number = std::get_if<qint64 Model::*>(&field.member))
            body.setInteger(field.tag, model.*(*number));
        else if (const auto flag = std::get_if<bool Model::*>(&field.member))
            body.setText(field.tag, ZTStringFromBool(model.*(*flag)));
    }
}
