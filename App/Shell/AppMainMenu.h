#pragma once

#include <QMenuBar>

class QAction;
class ZTWindowController;

// The menu bar of a main window (the home window and the older main window):
// a Help menu whose one item opens a help window. Its texts follow the
// language.
class AppMainMenu : public QMenuBar
{
    Q_OBJECT
public:
    // Puts a new menu bar on `window`.
    static AppMainMenu *installOn(ZTWindowController *window);

    QMenu *helpMenu() const { return m_helpMenu; }
    QAction *helpAction() const { return m_helpAction; }

private:
    explicit AppMainMenu(QWidget *parent);
    void setUpLocalizableStrings();

    QMenu *m_helpMenu = nullptr;
    QAction *m_helpAction = nullptr;
};
