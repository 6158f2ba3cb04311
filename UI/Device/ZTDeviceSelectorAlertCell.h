#pragma once

#include <QWidget>

class QLabel;

// One server in the device selector alert: its name (followed by a green
// "recommended" mark for the best server) over the state of its lines.
class ZTDeviceSelectorAlertCell : public QWidget
{
    Q_OBJECT
public:
    explicit ZTDeviceSelectorAlertCell(QWidget *parent = nullptr);

    QString deviceName() const { return m_deviceName; }
    void setDeviceName(const QString &name);
    bool isBest() const { return m_isBest; }
    void setIsBest(bool best);
    void setDetailText(const QString &text);
    void setDark(bool dark);

    QLabel *textLabel() const { return m_textLabel; }
    QLabel *detailTextLabel() const { return m_detailTextLabel; }

private:
    void updateTextLabel();

    QString m_deviceName;
    bool m_isBest = false;
    bool m_dark = false;
    QLabel *m_textLabel = nullptr;
    QLabel *m_detailTextLabel = nullptr;
};
