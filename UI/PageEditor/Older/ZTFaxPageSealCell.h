#pragma once

#include "Base/ZTView.h"
#include "Model/Seal/ZTSealModel.h"

#include <QMetaType>

class QToolButton;

inline const QString kZTFaxPageSealSelectedNotification = QStringLiteral("kZTFaxPageSealSelectedNotification");
inline const QString kZTFaxPageSealDeleteNotification = QStringLiteral("kZTFaxPageSealDeleteNotification");

Q_DECLARE_METATYPE(ZTSealModelPtr)

// One seal as a tile of its own: the picture on white in a light frame, and
// a delete button in the top right corner while the pointer is over it. A
// press posts kZTFaxPageSealSelectedNotification, the delete button
// kZTFaxPageSealDeleteNotification, each with the seal (ZTSealModelPtr) as
// object.
class ZTFaxPageSealCell : public ZTView
{
    Q_OBJECT
public:
    explicit ZTFaxPageSealCell(QWidget *parent = nullptr);

    ZTSealModelPtr seal() const { return m_seal; }
    void setSeal(const ZTSealModelPtr &seal);
    QToolButton *deleteButton() const { return m_deleteButton; }
    // Where the picture and the delete button go for a tile of that size.
    static QRect imageFrame(QSize size);
    static QRect deleteButtonFrame(QSize size);

    void deleteButtonClicked();

protected:
    void initSubviews() override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    ZTSealModelPtr m_seal;
    QToolButton *m_deleteButton = nullptr;
};
