#pragma once

#include "TextField/KKTextFieldDelegate.h"

class ZTTextField;

// What the older fields tell their owner, on top of the kit's hooks (begin,
// end, Return and Tab arrive through KKTextFieldDelegate). All optional.
class ZTTextFieldDelegate : public KKTextFieldDelegate
{
public:
    // Asked when the field takes the keyboard focus; false keeps it from editing.
    virtual bool textFieldShouldBeginEditing(ZTTextField *) { return true; }
    // After the field's filters ran on a change made by the user.
    virtual void textFieldDidChange(ZTTextField *) {}
    // After the field selected its text on taking the focus.
    virtual void textFieldDidSelectText(ZTTextField *) {}
};
