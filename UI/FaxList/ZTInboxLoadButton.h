#pragma once

#include "Base/ZTButton.h"

// The floating pill over the inbox list that tells how many new faxes a
// synchronisation found: a white title on 0x6DB4FF, 30 high and as wide as
// its title plus 30. The list that owns it places it, slides it in and out
// and acts on its click. The title follows the interface language.
class ZTInboxLoadButton : public ZTButton
{
    Q_OBJECT
public:
    static constexpr int kHeight = 30;
    static constexpr int kTitlePadding = 30;

    explicit ZTInboxLoadButton(QWidget *parent = nullptr);

    qint64 newFaxCount() const { return m_newFaxCount; }
    // Stores the count and retitles; 0 leaves title and size as they were.
    void setNewFaxCount(qint64 count);

    void setupTitle();
    void setUpLocalizableStrings() { setupTitle(); }

private:
    qint64 m_newFaxCount = 0;
};
