#pragma once
// The temporary folder and new temporary files, for the libraries that hand
// them to the programs that create them. Failures give an empty text and
// show nothing.

#include <QString>

class clsFicTemporal {
public:
    // The temporary folder, ending with "/".
    QString strGetTempPath() const;
    // A new empty file "ZKQ<hex>-<process>.TMP" in the temporary folder,
    // the user's alone; it stays until its owner deletes or moves it (or a
    // later run finds its process ended). Empty when the folder is one that
    // others may tamper with (platform/TemporaryFiles.h).
    QString strCrear() const;
};
