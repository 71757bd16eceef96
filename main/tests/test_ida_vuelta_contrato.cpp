// The success contract of a presentation, road by road, against the real
// print modules: a clean run stamps exactly the presented returns and keeps
// the exchange files; findings, a killed module, a broken or missing error
// file, a failed output or a non-zero status mark nothing and tell the user
// why. After every run the user and network databases are compared row by
// row with a picture taken before it.

#include "test_ida_vuelta_entorno.h"

#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <ostream>

using namespace idavuelta;

namespace {

enum class Caso {
    Limpio,
    // A clean run whose module finds everything from its own place, as
    // when the main program was started from the build's folder: no
    // program-folder variable reaches it.
    LimpioComoInstalado,
    Hallazgos,
    MuertoAMitad,
    CortadoEnUnRegistro,
    SinRegistroDeCierre,
    SinFicheroDeErrores,
    FicheroIlegible,
    FicheroEsCarpeta,
    SalidaFallida,
    EstadoNoCeroTrasFicheroCompleto,
    // Killed (SIGKILL) once its whole work and closing record are written.
    MuertoTrasElCierre,
};

const char* nombreCaso(Caso c)
{
    switch (c) {
    case Caso::Limpio: return "limpio";
    case Caso::LimpioComoInstalado: return "limpio_como_instalado";
    case Caso::Hallazgos: return "hallazgos";
    case Caso::MuertoAMitad: return "muerto_a_mitad";
    case Caso::CortadoEnUnRegistro: return "cortado_en_un_registro";
    case Caso::SinRegistroDeCierre: return "sin_registro_de_cierre";
    case Caso::SinFicheroDeErrores: return "sin_fichero_de_errores";
    case Caso::FicheroIlegible: return "fichero_ilegible";
    case Caso::FicheroEsCarpeta: return "fichero_es_carpeta";
    case Caso::SalidaFallida: return "salida_fallida";
    case Caso::EstadoNoCeroTrasFicheroCompleto: return "estado_no_cero";
    case Caso::MuertoTrasElCierre: return "muerto_tras_el_cierre";
    }
    return "";
}

struct Fila {
    Via via;
    Caso caso;
};
void PrintTo(const Fila& f, std::ostream* os) { *os << f.via.nombre << " / " << nombreCaso(f.caso); }

std::vector<Fila> tabla()
{
    std::vector<Fila> filas;
    for (const Via& v : vias())
        for (Caso c : {Caso::Limpio, Caso::LimpioComoInstalado, Caso::Hallazgos, Caso::MuertoAMitad, Caso::CortadoEnUnRegistro,
                       Caso::SinRegistroDeCierre, Caso::SinFicheroDeErrores, Caso::FicheroIlegible,
                       Caso::FicheroEsCarpeta, Caso::SalidaFallida, Caso::EstadoNoCeroTrasFicheroCompleto,
                       Caso::MuertoTrasElCierre})
            filas.push_back({v, c});
    return filas;
}

class Contrato : public EntornoIdaVuelta, public ::testing::WithParamInterface<Fila> {
protected:
    void datos(Modelo m)
    {
        if (m == Modelo::M180) datos180();
        if (m == Modelo::M115) datos115();
        if (m == Modelo::M10I) datos10I();
    }
    // A recipient line or a return that breaks a rule the main program
    // checks before the module starts.
    void romperContenido(Modelo m)
    {
        if (m == Modelo::M115)
            sql("UPDATE DECLARACION_115 SET NUM_ARR_DIN = 0 WHERE CONTADOR = 3");
        else
            sql("UPDATE PERCEPTOR SET PORCRET = 7 WHERE NIFPERC = '11111111H'");
    }
    // The wrapper body of each hostile case (the real module runs, then
    // its error file or status is spoiled).
    QString sabotaje(Modelo m, Caso c)
    {
        const QString real = QStringLiteral("\"$REAL\" \"$@\"\nST=$?\n");
        switch (c) {
        case Caso::LimpioComoInstalado:
            return QStringLiteral("touch \"$MARCA\"\nexec env -u ZKQ_PROGRAM_DIR \"$REAL\" \"$@\"");
        case Caso::MuertoAMitad:
            // The module stops itself half-way (after the data file is
            // read, or after its first return) and is killed there; with
            // job control on, wait returns 147 when it stops. The mark says
            // the kill found it running.
            return QStringLiteral("set -m\n"
                                  "ZKQ_PRUEBA_PARADA=%1 \"$REAL\" \"$@\" &\n"
                                  "M=$!\n"
                                  "wait $M\nST=$?\n"
                                  "[ $ST -eq 147 ] || exit $ST\n"
                                  "kill -9 $M && touch \"$MARCA\"\n"
                                  "kill -9 $$")
                .arg(QLatin1String(m == Modelo::M180 ? "datos_leidos" : "declaracion_tratada"));
        case Caso::CortadoEnUnRegistro:
            return real + QStringLiteral("truncate -s -%1 \"$ERR\" && touch \"$MARCA\"\nexit $ST")
                              .arg(lngLineaErrores() / 2);
        case Caso::SinRegistroDeCierre:
            return real + QStringLiteral("sed -i '$d' \"$ERR\" && touch \"$MARCA\"\nexit $ST");
        case Caso::SinFicheroDeErrores:
            return real + QStringLiteral("rm -f \"$ERR\" && touch \"$MARCA\"\nexit $ST");
        case Caso::FicheroIlegible:
            // A link to itself: no account, not even the administrator's,
            // can open it.
            return real + QStringLiteral("rm -f \"$ERR\" && ln -s \"$ERR\" \"$ERR\" && touch \"$MARCA\"\nexit $ST");
        case Caso::FicheroEsCarpeta:
            return real + QStringLiteral("rm -f \"$ERR\" && mkdir \"$ERR\" && touch \"$MARCA\"\nexit $ST");
        case Caso::EstadoNoCeroTrasFicheroCompleto:
            return real + QStringLiteral("[ $ST -eq 0 ] && touch \"$MARCA\"\nexit 1");
        case Caso::MuertoTrasElCierre:
            return real + QStringLiteral("[ $ST -eq 0 ] && touch \"$MARCA\"\nkill -9 $$");
        default: return QString();
        }
    }
    // An output the module cannot make. The administrator's account writes
    // into read-only folders, so the PDF goes below a regular file instead.
    void romperSalida(const Via& v)
    {
        const QString regular = dir.file(QStringLiteral("no_es_carpeta"));
        QFile f(regular);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        if (QLatin1String(v.tipo) == QLatin1String("I"))
            // The Internet file's folder of the installation is a regular file.
            ASSERT_TRUE(QFile::rename(regular, prog.datos(QStringLiteral("TerraPago"))));
        else if (v.pdf) opciones.strPDF = regular + QStringLiteral("/PRESENTACION.PDF");
        else if (v.unidad) opciones.strUnidad = dir.file(QStringLiteral("unidad_que_no_existe"));
        else if (v.modelo == Modelo::M180 && QLatin1String(v.tipo) == QLatin1String("P")) {
            // A copy for a printer that is not installed.
            opciones.strImpresora = QStringLiteral("IMPRESORA QUE NO EXISTE");
            opciones.strCopias = QStringLiteral("1");
        }
    }
};

TEST_P(Contrato, NadaSeMarcaSinUnaEjecucionCorrecta)
{
    const Via v = GetParam().via;
    const Caso c = GetParam().caso;
    datos(v.modelo);
    if (HasFatalFailure()) return;
    if (c == Caso::Hallazgos) romperContenido(v.modelo);
    if (c == Caso::SalidaFallida) romperSalida(v);
    if (HasFatalFailure()) return;
    const QString cuerpo = sabotaje(v.modelo, c);
    if (!cuerpo.isEmpty()) envolver(v.modelo, cuerpo);
    if (HasFatalFailure()) return;

    const FotoBD antes = foto();
    const Resultado r = presentar(v);
    const FotoBD despues = foto();
    const QString cajas = r.strTextoCajas();
    QString errores;
    platform::readTextFile(r.strErrores, errores);
    SCOPED_TRACE("cajas: " + cajas.toStdString() + "\nventanas: " + r.ventanas.join(u',').toStdString() +
                 "\nfichero de errores:\n" + errores.toStdString());

    // Whatever happened, nothing changed but the recipients' validation
    // marks and, after a clean run, the presented returns' stamps.
    QSet<QString> permitidas = {QStringLiteral("PERCEPTOR.MARCA")};
    const bool limpio = c == Caso::Limpio || c == Caso::LimpioComoInstalado;
    if (limpio)
        for (const QString& col : columnasSello(v.modelo)) permitidas << tablaSello(v.modelo) + u'.' + col;
    EXPECT_EQ(diferencias(antes, despues, permitidas), QStringList());
    const QStringList sellados =
        columnasSello(v.modelo).isEmpty()
            ? QStringList()
            : filasCambiadas(antes, despues, tablaSello(v.modelo), clavesSello(v.modelo), columnasSello(v.modelo));
    // The wrapper did its part (the module was really started and spoiled).
    if (!cuerpo.isEmpty()) {
        EXPECT_TRUE(QFileInfo::exists(marca())) << "the sabotage did not happen";
    }

    if (limpio) {
        EXPECT_TRUE(r.booCorrecto);
        const QStringList esperados = v.modelo == Modelo::M10I ? QStringList() : presentadas(v);
        EXPECT_EQ(sellados, esperados);
        if (!esperados.isEmpty()) {
            EXPECT_TRUE(r.booRecargar);
            const QString t = tablaSello(v.modelo);
            EXPECT_EQ(cuenta(t, "DESTINO = ? AND COALESCE(FECHA, '') <> '' AND COALESCE(HORA, '') <> ''",
                             {QString::fromLatin1(v.tipo)}),
                      esperados.size());
        }
        // The exchange files are kept.
        for (const QString& f : {r.strDatos, r.strErrores, r.strParametros})
            EXPECT_GT(QFileInfo(f).size(), 0) << f.toStdString();
        if (v.modelo != Modelo::M10I) {
            EXPECT_TRUE(QFileInfo::exists(r.strMarcas));
        }
        if (v.pdf) {
            EXPECT_GT(QFileInfo(r.strPDF).size(), 0) << r.strPDF.toStdString();
        }
        if (QLatin1String(v.tipo) == QLatin1String("I")) {
            EXPECT_GT(QFileInfo(r.strInternet).size(), 0) << r.strInternet.toStdString();
        }
        if (v.unidad) {
            EXPECT_GT(QFileInfo(QDir(r.strUnidad).filePath("RTTRV2015.TXT")).size(), 0);
        }
        return;
    }

    EXPECT_EQ(sellados, QStringList()) << "a return was stamped";
    if (c == Caso::Hallazgos) {
        // The findings are shown in the error tree; the 10-I batch prints
        // the certificates that passed.
        EXPECT_TRUE(r.ventanas.contains("arbol"));
        if (v.modelo != Modelo::M10I) {
            EXPECT_FALSE(r.booCorrecto);
            // Once the tree is closed the user is told that nothing went.
            EXPECT_TRUE(cajas.contains(QString::fromUtf8("No se ha presentado nada"))) << cajas.toStdString();
        }
        return;
    }
    EXPECT_FALSE(r.booCorrecto);
    EXPECT_FALSE(r.booRecargar);
    // No output of a failed presentation is left where a user would take it
    // for one (the 10-I batch keeps the certificates it printed).
    if (v.modelo != Modelo::M10I)
        for (const QString& salida : {r.strPDF, r.strInternet})
            if (!salida.isEmpty()) {
                EXPECT_FALSE(QFileInfo::exists(salida)) << salida.toStdString();
            }
    // The user is told what failed.
    EXPECT_FALSE(r.cajas.isEmpty());
    QString motivo;
    switch (c) {
    case Caso::MuertoAMitad:
    case Caso::MuertoTrasElCierre: motivo = QStringLiteral("se ha interrumpido"); break;
    case Caso::EstadoNoCeroTrasFicheroCompleto: motivo = QStringLiteral("código de error"); break;
    case Caso::SinFicheroDeErrores:
    case Caso::FicheroIlegible:
    case Caso::FicheroEsCarpeta: motivo = QStringLiteral("fichero de errores"); break;
    case Caso::CortadoEnUnRegistro: motivo = QStringLiteral("incompleto"); break;
    case Caso::SinRegistroDeCierre: motivo = QStringLiteral("no ha terminado"); break;
    case Caso::SalidaFallida: motivo = QString(); break;
    default: break;
    }
    if (!motivo.isEmpty()) {
        EXPECT_TRUE(cajas.contains(motivo)) << motivo.toStdString();
    }
    if (c == Caso::SalidaFallida) {
        // The module says which output failed, and the user sees its file.
        EXPECT_TRUE(errores.contains(QStringLiteral(" GRV "))) << "no serious record names the failed output";
        EXPECT_TRUE(r.ventanas.contains("fichero"));
    }
}

INSTANTIATE_TEST_SUITE_P(IdaVuelta, Contrato, ::testing::ValuesIn(tabla()),
                         [](const ::testing::TestParamInfo<Fila>& i) {
                             return std::string(i.param.via.nombre) + "_" + nombreCaso(i.param.caso);
                         });

} // namespace
