#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

// Rows and fields of comma-separated text (RFC 4180 quoting), or of text
// separated by semicolons as spreadsheet programs write it in many locales.
// Rows end at CR LF or at a lone LF outside quotes; a lone CR is ordinary
// text. Fields are taken exactly, without trimming.
class ZTCSVParser
{
public:
    // Called once per row, in order; answering false stops the scan.
    using RowHandler = std::function<bool(QStringList &&row)>;

    static QList<QStringList> parseCSV(QStringView text, QChar separator = u',');
    // Answers false when the handler stopped the scan.
    static bool scan(QStringView text, const RowHandler &handler, QChar separator = u',');

    // The separator of the header line (the first row): ";" when it holds
    // more semicolons than commas outside quotes, else ",".
    static QChar detectSeparator(QStringView text);

    // The row's field in the column headed by key (the first column with that
    // exact header); "" when there is no such column or the row is shorter.
    static QString csvRow(const QStringList &row, const QStringList &columns, const QString &key);
};
