#pragma once

#include <QObject>
#include <QString>

class QWidget;

// Gives every control a name a screen reader can say, so an assistive client
// can find and press it: a field is named after its placeholder or the label
// beside it, a button without a title after its tool tip, a pop-up or spin
// box after its label. Names a screen sets itself are kept; the ones made
// here follow their source (a new language, a new tool tip) each time the
// control is shown or its tool tip changes. One filter on the application
// does it for every window; KKKit::initialize installs it.
class KKAccessibleNaming : public QObject
{
    Q_OBJECT
public:
    static void install();

    // The name the control would be given ("" when nothing names it).
    static QString derivedName(const QWidget *widget);
    // Names the control now, unless the screen named it itself.
    static void nameWidget(QWidget *widget);
    // Whether a widget is a control a reader must be able to name.
    static bool isControl(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
