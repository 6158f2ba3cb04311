#pragma once

#include "PageEditor/ZTEditorCollectionView.h"

#include <QImage>

class MVProgressIndicator;

// A thumbnail with a title pill under it (the binarisation types): a
// spinner stands in for the thumbnail until it arrives; selected, the border
// and the pill take the accent colour.
class ZTAdjustThumbItem : public ZTEditorCollectionItem
{
    Q_OBJECT
public:
    explicit ZTAdjustThumbItem(QWidget *parent = nullptr);

    // 0: a picture 100 high, otherwise 80.
    int sizeType() const { return m_sizeType; }
    void setSizeType(int type);
    QImage thumbnail() const { return m_thumbnail; }
    void setThumbnail(const QImage &thumbnail);
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    bool isWaiting() const;

    QRect imageFrame() const;
    QRect titleFrame() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_sizeType = 0;
    QImage m_thumbnail;
    QString m_title;
    MVProgressIndicator *m_spinner = nullptr;
};
