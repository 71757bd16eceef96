#include "submission/NombresFichero.h"

#include "common/BFG_FIC.h"
#include "platform/Clock.h"
#include "platform/UiService.h"

namespace submission {

namespace {

void aviso(const QString& texto) { platform::msgBox(texto); }

// Exercise, periodicity and period as the name carries them, corrected.
QString strRaiz(int16_t p_intEjercicio, const QString& p_strPeriodicidad, int16_t p_intNumeroPeriodo,
                int32_t p_lngNumDeclaraciones) {
    QString periodicidad = p_strPeriodicidad.trimmed().toUpper();
    int ejercicio = p_intEjercicio;
    if (ejercicio < 0 || ejercicio > 9999) {
        const int actual = platform::today().year();
        aviso(QStringLiteral("Ejercicio incorrecto '%1' se asume '%2'").arg(ejercicio).arg(actual));
        ejercicio = actual;
    }
    if (periodicidad != QLatin1String("M") && periodicidad != QLatin1String("T") &&
        periodicidad != QLatin1String("S") && periodicidad != QLatin1String("A")) {
        aviso(QStringLiteral("Periodicidad para el nombre del fichero de internet incorrecta: '%1'").arg(periodicidad));
        periodicidad = QStringLiteral("X");
    }
    int periodo = p_intNumeroPeriodo;
    if (periodo < 0 || periodo > 12) {
        aviso(QStringLiteral("Número de periodo erróneo '%1' se asume 0").arg(periodo));
        periodo = 0;
    } else if (periodicidad != QLatin1String("X")) {
        const int maximo = periodicidad == QLatin1String("M")   ? 12
                           : periodicidad == QLatin1String("T") ? 4
                           : periodicidad == QLatin1String("S") ? 2
                                                                : 0;
        if (maximo == 0) {
            periodo = 0;
        } else if (periodo < 1 || periodo > maximo) {
            aviso(QStringLiteral("Número de periodo erróneo '%1' para una periodicidad '%2'.(Se asume 0).")
                      .arg(periodo)
                      .arg(periodicidad));
            periodo = 0;
        }
    }
    return QStringLiteral("%1%2%3%4")
        .arg(ejercicio, 4, 10, QLatin1Char('0'))
        .arg(periodicidad)
        .arg(periodo, 2, 10, QLatin1Char('0'))
        .arg(p_lngNumDeclaraciones == 1 ? QLatin1Char('i') : QLatin1Char('c'));
}

// The first free path: the plain one-return name, else the numbered names.
// One return whose name is taken gets the same name with "_" and a number,
// so the declarant stays recognisable.
QString strLibre(const QString& p_strRuta, const QString& p_strRaiz, int32_t p_lngNumDeclaraciones,
                 const QString& p_strIdentidad, const QString& p_strFinal) {
    const bool una = p_lngNumDeclaraciones == 1;
    if (una) {
        const QString ruta = BFG_FIC::strComponerRuta(p_strRuta, p_strRaiz + p_strIdentidad + p_strFinal);
        if (!BFG_FIC::booExisteFichero(ruta)) return ruta;
    }
    for (int32_t n = 1; n <= kMaximoNumeroFichero; ++n) {
        const QString numero = QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
        const QString nombre = una ? p_strRaiz + p_strIdentidad + QLatin1Char('_') + numero + p_strFinal
                                   : p_strRaiz + QLatin1Char('E') + numero + p_strFinal;
        const QString ruta = BFG_FIC::strComponerRuta(p_strRuta, nombre);
        if (!BFG_FIC::booExisteFichero(ruta)) return ruta;
    }
    aviso(QStringLiteral("No queda ningún nombre libre para el fichero en la carpeta '%1'. "
                         "Traslade o borre los ficheros antiguos de esa carpeta.")
              .arg(p_strRuta.trimmed()));
    return QString();
}

} // namespace

QString strIdentidadFichero(const QString& p_strNif) {
    QString identidad;
    for (const QChar c : p_strNif.toUpper())
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            identidad.append(c);
    return identidad;
}

QString strNombreFicheroInternet(int16_t p_intEjercicio, const QString& p_strPeriodicidad,
                                 int16_t p_intNumeroPeriodo, int32_t p_lngNumDeclaraciones,
                                 const QString& p_strNif, const QString& p_strModelo, const QString& p_strRuta) {
    const QString raiz = strRaiz(p_intEjercicio, p_strPeriodicidad, p_intNumeroPeriodo, p_lngNumDeclaraciones);
    return strLibre(p_strRuta, raiz, p_lngNumDeclaraciones, strIdentidadFichero(p_strNif).left(8),
                    QLatin1Char('.') + p_strModelo.trimmed().toUpper());
}

QString strNombreFicheroPDF(int16_t p_intEjercicio, const QString& p_strPeriodicidad, int16_t p_intNumeroPeriodo,
                            int32_t p_lngNumDeclaraciones, const QString& p_strNif, const QString& p_strModelo,
                            const QString& p_strRuta, bool p_booImpColectiva, const QString& p_strPrefijo) {
    if (p_booImpColectiva)
        return strLibre(p_strRuta, p_strPrefijo + QLatin1Char('_'), p_lngNumDeclaraciones,
                        strIdentidadFichero(p_strNif), QStringLiteral(".PDF"));
    const QString raiz = strRaiz(p_intEjercicio, p_strPeriodicidad, p_intNumeroPeriodo, p_lngNumDeclaraciones);
    return strLibre(p_strRuta, raiz, p_lngNumDeclaraciones, strIdentidadFichero(p_strNif).left(8),
                    QLatin1Char('_') + p_strModelo.trimmed().toUpper() + QStringLiteral(".PDF"));
}

} // namespace submission
