#pragma once

#include <QWidget>
#include <utility>

// The one base of every view and page of both screen generations. C++ calls
// no override from a base constructor, so building is a second phase: make a
// view with KKMake<T>(...), which constructs it and then runs build(): the
// three init hooks once, then both refresh hooks once. After that the view
// refreshes its texts on every language change and its colours on every
// appearance change, for as long as it lives.
class KKTemplateView : public QWidget
{
    Q_OBJECT
public:
    explicit KKTemplateView(QWidget *parent = nullptr);

    // Runs the build hooks; a second call does nothing.
    void build();
    bool isBuilt() const { return m_built; }

    // Both refresh hooks again (what a language or appearance change runs).
    void refresh();

protected:
    virtual void initSubviews() {}
    virtual void initConstraints() {}
    virtual void initCallbacks() {}
    virtual void updateLocalizableStrings() {}
    virtual void updateAppearance() {}

    // After build(): what the view does once it stands (the older screens'
    // viewDidLoad). Empty by default.
    virtual void didBuild() {}

private:
    bool m_built = false;
};

// Constructs a view or page and builds it.
template <class T, class... Args>
T *KKMake(Args &&...args)
{
    T *view = new T(std::forward<Args>(args)...);
    view->build();
    return view;
}
