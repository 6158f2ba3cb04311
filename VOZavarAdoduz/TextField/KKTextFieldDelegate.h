#pragma once

class KKTextField;

// What a text field tells its owner. Every operation is optional: the
// defaults do nothing, and the two questions answer "not handled".
class KKTextFieldDelegate
{
public:
    virtual ~KKTextFieldDelegate() = default;

    virtual void textFieldDidBeginEditing(KKTextField *) {}
    virtual void textFieldDidEndEditing(KKTextField *) {}
    virtual void textFieldTextDidChange(KKTextField *) {}
    // True when the delegate handled Return: the field then does nothing more with it.
    virtual bool textFieldShouldReturn(KKTextField *) { return false; }
    // True when the delegate handled Tab: focus then stays where it is.
    virtual bool textFieldShouldInsertTab(KKTextField *) { return false; }
};
