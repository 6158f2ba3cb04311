#pragma once

#include "Base/Window/ZTWindowController.h"

// Stands for a window of an area that is not part of this build: a small
// window that says so, instead of nothing happening.
class ZTPlaceholderWindowController : public ZTWindowController
{
    Q_OBJECT
public:
    explicit ZTPlaceholderWindowController(const QString &identifier);
    QString identifier() const { return m_identifier; }

protected:
    void initSubviews() override;

private:
    QString m_identifier;
};
