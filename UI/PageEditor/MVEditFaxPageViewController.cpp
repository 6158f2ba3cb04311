#include "PageEditor/MVEditFaxPageViewController.h"

#include "Base/Navigation/MVProgressHUD.h"
#include "Navigation/KKNavigationController.h"

MVEditFaxPageViewController::MVEditFaxPageViewController(QWidget *parent)
    : MVBaseViewController(parent)
{
}

MVEditFaxPageViewController::~MVEditFaxPageViewController()
{
    if (m_doneOperation)
        m_doneOperation->cancel();
}

void MVEditFaxPageViewController::setDelegate(MVEditFaxPageViewControllerDelegate *delegate)
{
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject *>(delegate);
    m_delegateIsObject = !m_delegateObject.isNull();
}

MVEditFaxPageViewControllerDelegate *MVEditFaxPageViewController::delegate() const
{
    if (m_delegateIsObject && m_delegateObject.isNull())
        return nullptr;
    return m_delegate;
}

void MVEditFaxPageViewController::viewDidAppear()
{
    MVBaseViewController::viewDidAppear();
    if (!m_editingFaxPage && m_faxPage)
        setEditingFaxPage(m_faxPage->copy());
}

void MVEditFaxPageViewController::setEditingFaxPage(const ZTFaxPagePtr &page)
{
    m_editingFaxPage = page;
    reloadData();
    setEditType(Darkness);
}

void MVEditFaxPageViewController::reloadData() {}
void MVEditFaxPageViewController::reloadFaxPageContentViewList() {}
void MVEditFaxPageViewController::setEditType(int type) { m_editType = type; }
ZTFaxPageContentViewProtocol *MVEditFaxPageViewController::focusedView() const { return nullptr; }
void MVEditFaxPageViewController::setFocusedView(ZTFaxPageContentViewProtocol *) {}
void MVEditFaxPageViewController::cancelFocusedView() {}
void MVEditFaxPageViewController::removeFaxPageContentView(ZTFaxPageContentViewProtocol *) {}
void MVEditFaxPageViewController::centerFaxPageContentView(ZTFaxPageContentViewProtocol *) {}
void MVEditFaxPageViewController::insertImageFromFile(const QUrl &) {}
void MVEditFaxPageViewController::zoomOutButtonClick() {}
void MVEditFaxPageViewController::zoomInButtonClick() {}
void MVEditFaxPageViewController::zoomSliderValueChanged() {}
void MVEditFaxPageViewController::segmentedControlClick() {}
void MVEditFaxPageViewController::undoButtonClick() {}

void MVEditFaxPageViewController::goBackButtonClick()
{
    if (auto *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
    emit didLeave();
}

void MVEditFaxPageViewController::doneButtonClick()
{
    if (!m_faxPage || !m_editingFaxPage || m_doneOperation)
        return;
    MVProgressHUD::showHUDAddedTo(this, true);
    m_faxPage->apply(*m_editingFaxPage);
    QPointer<MVEditFaxPageViewController> self(this);
    m_doneOperation = m_faxPage->binary([self] {
        if (!self)
            return;
        self->m_doneOperation.reset();
        if (auto *delegate = self->delegate())
            delegate->editFaxPageViewControllerDidChangeFaxPage(self, self->m_faxPage);
        MVProgressHUD::hideHUDForView(self, false);
        emit self->didFinishEditing();
        if (auto *navigation = self->navigationController())
            navigation->popViewControllerAnimated(true);
        emit self->didLeave();
    });
}
