#pragma once
// The temporary folder and new temporary files, for the libraries that hand
// them to the programs that create them. Failures give an empty text and
// show nothing.

#include <QString>

class clsFicTemporal {
public:
    // The temporary folder, ending with "/".
    QString strGetTempPath() const;
    // A new empty file "ZKQ<hex>.TMP" in the temporary folder; it stays
    // until its owner deletes or moves it.
    QString strCrear() const;
};
