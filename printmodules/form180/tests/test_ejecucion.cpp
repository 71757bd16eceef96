// The module run as the main program runs it: a process on a parameter
// file, its exit status and its error file read back through the
// MI_FORMATO_LOG layout.

#include "EntornoModulo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using pruebas180::EntornoModulo;

namespace {

QString unir(const QStringList& l)
{
    return l.join(QStringLiteral(" | "));
}

} // namespace

TEST(EjecucionModulo, PresentacionMinimaConFinesDeLineaLF)
{
    EntornoModulo e;
    e.escribirDatos(e.presentacionMinima(2), "\n");
    e.escribirParametros();
    EXPECT_EQ(e.ejecutar(), 0) << e.salida().toStdString();
    const auto errores = e.errores();
    EXPECT_EQ(unir(e.codigos()), QStringLiteral("094 MEN | 098 MEN"));
    ASSERT_EQ(errores.size(), 2);
    EXPECT_EQ(errores.last().numero, 1);  // one declaration
    // The copies of the exchange files in the module's own folder.
    for (const char* copia : {"ZKQPAR.TXT", "ZKQDAT.TXT", "ZKQERR.TXT"})
        EXPECT_TRUE(QFileInfo::exists(e.carpetaEstado() + u'/' + QString::fromLatin1(copia))) << copia;
}
