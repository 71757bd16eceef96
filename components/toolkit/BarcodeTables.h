#pragma once
// The character tables of the barcode control: the published patterns of
// Code 39, Code 93, Code 11, Codabar, MSI, the 2 of 5 family, POSTNET,
// UPC/EAN and Code 128, in the forms the control's painters read.
//
// A pair table is a list of (key, pattern); a value table a list of keys
// whose position is the value; an indexed table one entry per index.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace toolkit {

using PairTable = QList<QPair<QString, QString>>;

struct BarcodeTables {
    PairTable code39Table;       // 44: "0"-"9", "A"-"Z", "-", ".", " ", "$", "/", "+", "%", "*"
    QStringList code39ExtTable;  // 128, by character code
    PairTable twoOfFiveTable;    // 10
    PairTable msiTable;          // 10
    PairTable code11Table;       // 11
    PairTable codabarTable;      // 20
    PairTable code93Table;       // 47, the shifts as "_1" to "_4"
    QStringList code93ExtTable;  // 128, by character code
    PairTable postnetTable;      // 10
    PairTable eanOddTable;       // 10
    PairTable eanEvenTable;      // 10
    QStringList ean13ParityTable;   // 10, by leading digit
    QStringList upceParity0Table;   // 10, by check digit
    QStringList upceParity1Table;   // 10, by check digit
    QStringList ean5ParityTable;    // 10, by check value
    QStringList code128Table;    // 103, by value
    QStringList code128SetA;     // 103
    QStringList code128SetB;     // 103
    QStringList code128SetC;     // 103

    // The tables, filled once.
    static const BarcodeTables& instance();
};

} // namespace toolkit
