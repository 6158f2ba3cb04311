#pragma once

class ZTFaxPageContentViewProtocol;

// What an element view tells its editor.
class ZTFaxPageContentViewDelegate
{
public:
    virtual ~ZTFaxPageContentViewDelegate() = default;
    // The view became focused (a click, setFirstStatus, or the editor).
    virtual void faxPageContentViewEnterFoucus(ZTFaxPageContentViewProtocol *view) = 0;
    // A focused view got a new frame (already written into its element).
    virtual void faxPageContentViewFrameChanged(ZTFaxPageContentViewProtocol *view) = 0;
    // A text left empty asks to be taken off the page.
    virtual void faxPageContentViewShouldRemove(ZTFaxPageContentViewProtocol *view) = 0;
    // A text started or ended editing.
    virtual void faxPageContentViewUpdatedStatus(ZTFaxPageContentViewProtocol *view) = 0;
};
