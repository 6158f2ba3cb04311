#pragma once

#include "Base/MVBaseView.h"

#include <QPixmap>
#include <functional>

class MVCancelButton;
class MVProgressIndicator;
class QLabel;
class ZTImageView;

// The page-covering state of the newer screens, chosen by type: 0 none (the
// view hides), 1 empty, 2 load failure, 3 no network (each an image and a
// text, the last two with a retry button the owner wires up), 4 loading (a
// spinner). The custom blocks may replace each default image, text and
// button title; a null answer leaves that part out.
class MVEmptyView : public MVBaseView
{
    Q_OBJECT
public:
    enum Type : unsigned { None = 0, Empty = 1, LoadFailure = 2, NoNetwork = 3, Loading = 4 };

    using ImageBlock = std::function<QPixmap(unsigned type, const QPixmap &image)>;
    using TextBlock = std::function<QString(unsigned type, const QString &text)>;

    explicit MVEmptyView(QWidget *parent = nullptr);

    unsigned type() const { return m_type; }
    void setType(unsigned type);

    void setCustomImageBlock(ImageBlock block) { m_customImageBlock = std::move(block); }
    void setCustomTextBlock(TextBlock block) { m_customTextBlock = std::move(block); }
    void setCustomButtonTitleBlock(TextBlock block) { m_customButtonTitleBlock = std::move(block); }

    ZTImageView *imageView() const { return m_imageView; }
    QLabel *textLabel() const { return m_textLabel; }
    MVCancelButton *actionButton() const { return m_actionButton; }
    MVProgressIndicator *progressIndicator() const { return m_progressIndicator; }

    // Shows the parts of the type (what setType and language changes run).
    void updateContents();
    // How many times updateContents ran (a type set again runs nothing).
    int updateCount() const { return m_updateCount; }

    // The defaults of a type: image name, text key, button title key.
    struct Contents
    {
        QString image;
        QString textKey;
        QString buttonKey;
        bool spinner = false;
    };
    static Contents defaultContents(unsigned type);

protected:
    void initSubviews() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;
    void layoutParts();

private:
    unsigned m_type = None;
    ImageBlock m_customImageBlock;
    TextBlock m_customTextBlock;
    TextBlock m_customButtonTitleBlock;
    ZTImageView *m_imageView = nullptr;
    QLabel *m_textLabel = nullptr;
    MVCancelButton *m_actionButton = nullptr;
    MVProgressIndicator *m_progressIndicator = nullptr;
    int m_updateCount = 0;
};
