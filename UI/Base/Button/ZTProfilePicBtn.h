#pragma once

#include <QAbstractButton>
#include <QPixmap>

class ZTLabel;

// The round picture of the signed-in user: the user's own picture, an
// initials avatar (white text on a colour, 0.35 x the side), or a default
// picture. With allowsEdit an "Edit" caption covers it while the pointer is
// inside. A button nobody listens to ignores clicks.
class ZTProfilePicBtn : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ZTProfilePicBtn(QWidget *parent = nullptr);

    // Initials on a colour; an empty text or invalid colour shows the default picture.
    void setTitle(const QString &text, const QColor &background);
    // The user's own picture; a null one leaves the current look without picture.
    void setImage(const QPixmap &image);
    void setUpEmptyProfilePicture();
    bool allowsEdit() const { return m_allowsEdit; }
    void setAllowsEdit(bool allows);

    QString title() const { return m_title; }
    QColor avatarColor() const { return m_background; }
    bool showsDefaultPicture() const { return m_title.isEmpty() && m_image.isNull(); }
    bool hasImage() const { return !m_image.isNull(); }
    ZTLabel *editTitleLabel() const { return m_editLabel; }
    // The initials' font size for a button of the given size: 0.35 x the smaller side.
    static double titleFontSize(QSize size) { return std::min(size.width(), size.height()) * 0.35; }

    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateLocalizableStrings();
    void updateEditLabel();

    QString m_title;
    QColor m_background;
    QPixmap m_image;
    QPixmap m_defaultPicture;
    bool m_allowsEdit = false;
    ZTLabel *m_editLabel = nullptr;
};
