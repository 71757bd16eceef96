#include "test_ida_vuelta_entorno.h"

#include "SustitutosModulo.h"

#include "presentation/FicherosIntercambio.h"
#include "presentation/Proceso10I.h"

#include "records/clsDeclaracion.h"
#include "records/clsDeclaracion115.h"
#include "records/clsDeclarante.h"
#include "records/clsPerceptor.h"
#include "records/clsPresentador.h"
#include "returns115/EnlacesPresentacion.h"
#include "returns115/F_PROCESO10I.h"

#include "common/BFG_FIC.h"
#include "common/Currency.h"
#include "formats/clsProcesadorFicheros.h"
#include "platform/Profile.h"
#include "platform/SqlEngine.h"
#include "submission/F_ARBOL_ERRORES.h"
#include "submission/F_IMPRESORA.h"
#include "submission/F_MOSTRAR.h"
#include "submission/clsGesPresentacion.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <filesystem>
#include <system_error>

using common::Coleccion;
using common::ColeccionPtr;
using common::Currency;

namespace idavuelta {

const QList<Via>& vias()
{
    static const QList<Via> v = {
        {"180_papel", Modelo::M180, "P", false, false},  {"180_pdf", Modelo::M180, "P", true, false},
        {"180_unidad", Modelo::M180, "P", false, true},  {"180_internet", Modelo::M180, "I", true, false},
        {"115_impresion", Modelo::M115, "P", true, false}, {"115_internet", Modelo::M115, "I", true, false},
        {"10I_lote", Modelo::M10I, "C", true, false},
    };
    return v;
}

QStringList presentadas(const Via& p_via)
{
    switch (p_via.modelo) {
    case Modelo::M180: return {QStringLiteral("B48000004"), QStringLiteral("B48000012")};
    case Modelo::M115:
        // One Internet file holds one return per declarant.
        if (QLatin1String(p_via.tipo) == QLatin1String("I"))
            return {QStringLiteral("B48000004/1"), QStringLiteral("B48000012/3")};
        return {QStringLiteral("B48000004/1"), QStringLiteral("B48000004/2"), QStringLiteral("B48000012/3")};
    case Modelo::M10I: return {QStringLiteral("87654321X"), QStringLiteral("11111111H"), QStringLiteral("22222222J")};
    }
    return {};
}

const Via& via(const char* nombre)
{
    for (const Via& v : vias())
        if (qstrcmp(v.nombre, nombre) == 0) return v;
    return vias().first();
}

// ---------------------------------------------------------------------------
// Databases, row by row

FotoBD fotografiar(const QStringList& p_ficheros)
{
    FotoBD foto;
    for (const QString& fichero : p_ficheros) {
        platform::sql::Database db;
        if (!db.open(fichero)) {
            foto.insert(QFileInfo(fichero).fileName() + QStringLiteral(":<no se abre>"), Tabla());
            continue;
        }
        QStringList tablas;
        auto st = db.prepare(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
        while (st.next()) tablas << st.value(0).toString();
        for (const QString& t : tablas) {
            Tabla tabla;
            // Tables created WITHOUT ROWID have none; their key order serves.
            auto filas = db.prepare(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t));
            if (!filas.isValid()) filas = db.prepare(QStringLiteral("SELECT * FROM \"%1\"").arg(t));
            bool primera = true;
            while (filas.next()) {
                QVariantList fila;
                for (int i = 0; i < filas.columnCount(); ++i) {
                    if (primera) tabla.columnas << filas.columnName(i).toUpper();
                    fila << filas.value(i);
                }
                primera = false;
                tabla.filas << fila;
            }
            if (primera) {
                auto info = db.prepare(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(t));
                while (info.next()) tabla.columnas << info.value(0).toString().toUpper();
            }
            foto.insert(QFileInfo(fichero).fileName() + u':' + t.toUpper(), tabla);
        }
    }
    return foto;
}

namespace {

QString textoValor(const QVariant& v)
{
    if (v.isNull()) return QStringLiteral("NULL");
    return u'\'' + v.toString() + u'\'';
}

QString nombreTabla(const QString& clave) { return clave.section(u':', 1); }

} // namespace

QStringList diferencias(const FotoBD& p_antes, const FotoBD& p_despues, const QSet<QString>& p_permitidas)
{
    QStringList d;
    QSet<QString> claves(p_antes.keyBegin(), p_antes.keyEnd());
    for (auto it = p_despues.keyBegin(); it != p_despues.keyEnd(); ++it) claves.insert(*it);
    QStringList orden(claves.begin(), claves.end());
    orden.sort();
    for (const QString& clave : orden) {
        if (!p_antes.contains(clave)) {
            d << QStringLiteral("tabla nueva %1").arg(clave);
            continue;
        }
        if (!p_despues.contains(clave)) {
            d << QStringLiteral("tabla desaparecida %1").arg(clave);
            continue;
        }
        const Tabla& a = p_antes[clave];
        const Tabla& b = p_despues[clave];
        if (a.columnas != b.columnas) {
            d << QStringLiteral("%1: columnas %2 -> %3").arg(clave, a.columnas.join(u','), b.columnas.join(u','));
            continue;
        }
        // Rows compared without the allowed columns, as multisets: a row
        // added, removed or changed elsewhere shows as one row out and one in.
        QList<int> fuera;
        for (int i = 0; i < a.columnas.size(); ++i)
            if (p_permitidas.contains(nombreTabla(clave) + u'.' + a.columnas[i])) fuera << i;
        auto sinPermitidas = [&](const QList<QVariantList>& filas) {
            QMap<QString, int> m;
            for (const QVariantList& f : filas) {
                QStringList t;
                for (int i = 0; i < f.size(); ++i)
                    if (!fuera.contains(i)) t << a.columnas[i] + u'=' + textoValor(f[i]);
                ++m[t.join(QStringLiteral(", "))];
            }
            return m;
        };
        const QMap<QString, int> ma = sinPermitidas(a.filas), mb = sinPermitidas(b.filas);
        for (auto it = ma.begin(); it != ma.end(); ++it)
            if (mb.value(it.key()) < it.value()) d << QStringLiteral("%1 fila perdida o cambiada: %2").arg(clave, it.key());
        for (auto it = mb.begin(); it != mb.end(); ++it)
            if (ma.value(it.key()) < it.value()) d << QStringLiteral("%1 fila nueva o cambiada: %2").arg(clave, it.key());
    }
    return d;
}

QStringList filasCambiadas(const FotoBD& p_antes, const FotoBD& p_despues, const QString& p_tabla,
                           const QStringList& p_claves, const QStringList& p_columnas)
{
    QStringList r;
    for (auto it = p_antes.begin(); it != p_antes.end(); ++it) {
        if (nombreTabla(it.key()) != p_tabla.toUpper() || !p_despues.contains(it.key())) continue;
        const Tabla& a = it.value();
        const Tabla& b = p_despues[it.key()];
        if (a.filas.size() != b.filas.size() || a.columnas != b.columnas) {
            r << QStringLiteral("<filas distintas en %1>").arg(it.key());
            continue;
        }
        for (int f = 0; f < a.filas.size(); ++f) {
            bool cambiada = false;
            for (const QString& c : p_columnas) {
                const int i = a.columnas.indexOf(c.toUpper());
                if (i >= 0 && textoValor(a.filas[f][i]) != textoValor(b.filas[f][i])) cambiada = true;
            }
            if (!cambiada) continue;
            QStringList k;
            for (const QString& c : p_claves) k << b.filas[f].value(b.columnas.indexOf(c.toUpper())).toString();
            r << k.join(u'/');
        }
    }
    r.sort();
    return r;
}

// ---------------------------------------------------------------------------
// Fixture

namespace {

const char* subModulo(Modelo m)
{
    switch (m) {
    case Modelo::M180: return "MODIMP/KWP18015";
    case Modelo::M115: return "MI115/KWP11516";
    case Modelo::M10I: return "M10I/KWP10I15";
    }
    return "";
}

// A hard link where the file system allows it (the modules are large),
// else a copy; either way the module's own path is inside the folder.
bool enlazarOCopiar(const QString& origen, const QString& destino)
{
    if (QFileInfo::exists(destino)) return true;
    QDir().mkpath(QFileInfo(destino).path());
    std::error_code ec;
    std::filesystem::create_hard_link(QFile::encodeName(origen).toStdString(),
                                      QFile::encodeName(destino).toStdString(), ec);
    return !ec || QFile::copy(origen, destino);
}

void asignar(shell::Contexto& ctx, Coleccion& r, const char* objeto, const char* prop, const QVariant& v)
{
    ctx.objGestorObjetos->AsignarValor(QString::fromLatin1(objeto), QString::fromLatin1(prop), v, r);
}

QVariant lng(qint32 n) { return QVariant::fromValue<qint32>(n); }
QVariant cur(double d) { return QVariant::fromValue(Currency::fromDouble(d)); }

} // namespace

void EntornoIdaVuelta::SetUp()
{
    EntornoPresentacion::SetUp();
    if (HasFatalFailure()) return;
    instalarModulos();
    if (HasFatalFailure()) return;
    opciones = Opciones();
    opciones.strPDF = dir.file(QStringLiteral("salida/PRESENTACION.PDF"));
    opciones.strUnidad = dir.file(QStringLiteral("unidad"));
    QDir().mkpath(dir.file(QStringLiteral("salida")));
    QDir().mkpath(opciones.strUnidad);
    // The 10-I batch's progress window is the real one; nobody reads it.
    presentation::EstablecerFabricaProceso10I({});
    // Windows the run opens modally are noted and closed, as a user would;
    // the 10-I progress window is left once it can be.
    QObject::connect(&m_cerrador, &QTimer::timeout, [this] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            if (qobject_cast<submission::F_ARBOL_ERRORES*>(w))
                m_resultado.ventanas << QStringLiteral("arbol");
            else if (qobject_cast<submission::F_MOSTRAR*>(w))
                m_resultado.ventanas << QStringLiteral("fichero");
            else
                m_resultado.ventanas << QString::fromLatin1(w->metaObject()->className());
            w->close();
        }
        for (QWidget* w : QApplication::allWidgets())
            if (auto* p = qobject_cast<returns115::F_PROCESO10I*>(w); p && p->booActivo && p->cmdSalir()->isEnabled())
                p->cmdSalir()->click();
    });
    m_cerrador.start(30);
}

void EntornoIdaVuelta::TearDown()
{
    m_cerrador.stop();
    EntornoPresentacion::TearDown();
}

void EntornoIdaVuelta::instalarModulos()
{
    // Every module folder of the build, as the installation lays it out:
    // the program, its page backgrounds and template PDFs.
    const QDir build(CarpetaPrograma::carpetaBuild());
    for (const char* carpeta : {"MODIMP", "MI115", "M10I"}) {
        const QString raiz = build.filePath(QString::fromLatin1(carpeta));
        QDirIterator it(raiz, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            const QString destino = prog.file(QString::fromLatin1(carpeta) + u'/' + QDir(raiz).relativeFilePath(f));
            ASSERT_TRUE(enlazarOCopiar(f, destino)) << f.toStdString();
        }
    }
    for (Modelo m : {Modelo::M180, Modelo::M115, Modelo::M10I})
        ASSERT_TRUE(QFileInfo(rutaModulo(m)).isExecutable()) << rutaModulo(m).toStdString();
    // The removable unit's folder is an installation setting the module
    // reads from its definitions (nobody at the screen chooses one).
    QDir().mkpath(dir.file(QStringLiteral("unidad")));
    sqlDefiniciones(QStringLiteral("UPDATE MI_PARAMETROS SET VALOR_DEFECTO = ? WHERE NOMBRE = 'UNIDAD'"),
                    {dir.file(QStringLiteral("unidad"))});
    m_strUnidadDefinida = dir.file(QStringLiteral("unidad"));
}

void EntornoIdaVuelta::sqlDefiniciones(const QString& p_texto, const QVariantList& p_valores)
{
    platform::sql::Database db;
    ASSERT_TRUE(db.open(prog.file(QStringLiteral("TRV180R15.MDB"))));
    auto st = db.prepare(p_texto);
    for (int i = 0; i < p_valores.size(); ++i) st.bind(i + 1, p_valores[i]);
    ASSERT_TRUE(st.exec());
}

QString EntornoIdaVuelta::rutaModulo(Modelo p_modelo) const
{
    return prog.file(QString::fromLatin1(subModulo(p_modelo)));
}

QString EntornoIdaVuelta::rutaModuloReal(Modelo p_modelo) const
{
    const QString aparte = rutaModulo(p_modelo) + QStringLiteral(".real");
    return QFileInfo::exists(aparte) ? aparte : rutaModulo(p_modelo);
}

void EntornoIdaVuelta::envolver(Modelo p_modelo, const QString& p_cuerpo)
{
    const QString ruta = rutaModulo(p_modelo);
    const QString real = ruta + QStringLiteral(".real");
    // The real module stays in its folder (what it opens is found from
    // there), under another name.
    if (!QFileInfo::exists(real)) {
        ASSERT_TRUE(QFile::rename(ruta, real));
    }
    QFile::remove(ruta);
    QFile::remove(marca());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("#!/bin/bash\nPAR=\"$1\"\nERR=" + sustitutos::valor("FICHEROERRORES", "\"$PAR\"") + "\nREAL='" + real +
             "'\nMARCA='" + marca() + "'\n" + p_cuerpo + "\n")
                .toUtf8());
    f.close();
    f.setPermissions(f.permissions() | QFile::ExeOwner);
}

int EntornoIdaVuelta::lngLineaErrores() const
{
    formats::clsProcesadorFicheros motor;
    if (!motor.booFormatos_Cargar(*ctx.objBDLectura->Dtb(), QStringLiteral("MI_FORMATO_LOG"))) return 0;
    int n = 0;
    for (const char* c : {"CORRELATIVO", "SEPARADOR_1", "REFERENCIA", "SEPARADOR_2", "CODIGO", "SEPARADOR_3",
                          "TIPO_ERROR", "SEPARADOR_4", "DESCRIPCION_ERROR"})
        n += motor.lngLongitudCampo(QStringLiteral("ERROR"), QString(), QString::fromLatin1(c));
    return n + 2;
}

QStringList EntornoIdaVuelta::basesUsuario() const
{
    return {BFG_FIC::strComponerRuta(ctx.strCarpetaTrabajo, QStringLiteral("TRV180W15.MDB")),
            BFG_FIC::strComponerRuta(ctx.strCarpetaTrabajo, QStringLiteral("TRV180N15.MDB"))};
}

QStringList EntornoIdaVuelta::columnasSello(Modelo p_modelo)
{
    switch (p_modelo) {
    case Modelo::M180: return {QStringLiteral("FECHA"), QStringLiteral("HORA"), QStringLiteral("DESTINO")};
    case Modelo::M115:
        return {QStringLiteral("FECHA"), QStringLiteral("HORA"), QStringLiteral("DESTINO"),
                QStringLiteral("DOMICILIACION")};
    case Modelo::M10I: return {};
    }
    return {};
}

QString EntornoIdaVuelta::tablaSello(Modelo p_modelo)
{
    return p_modelo == Modelo::M115 ? QStringLiteral("DECLARACION_115") : QStringLiteral("DECLARANTE");
}

QStringList EntornoIdaVuelta::clavesSello(Modelo p_modelo)
{
    return p_modelo == Modelo::M115 ? QStringList{QStringLiteral("NIF"), QStringLiteral("CONTADOR")}
                                    : QStringList{QStringLiteral("NIF")};
}

// ---------------------------------------------------------------------------
// Returns entered through the record classes

// A declarant with a whole address in province 48, contact of its own, who
// also signs its 10-I certificates.
ColeccionPtr nuevoDeclarante(shell::Contexto& ctx, const QString& nif, const QString& nombre, const QString& iban)
{
    records::clsDeclarante d(ctx);
    auto r = common::newColeccion();
    EXPECT_TRUE(d.booNUEVO(*r));
    asignar(ctx, *r, "DECLARANTE", "NIF", nif);
    asignar(ctx, *r, "DECLARANTE", "NOMBRE", nombre);
    asignar(ctx, *r, "DECLARANTE", "SIGLAS", QStringLiteral("CL"));
    asignar(ctx, *r, "DECLARANTE", "VIA", QStringLiteral("MAYOR"));
    asignar(ctx, *r, "DECLARANTE", "NUMERO", lng(3));
    asignar(ctx, *r, "DECLARANTE", "MUNICIPIO", QStringLiteral("BILBAO"));
    asignar(ctx, *r, "DECLARANTE", "CODPROV", lng(48));
    asignar(ctx, *r, "DECLARANTE", "DESCPROV", QStringLiteral("ZELVORA"));
    asignar(ctx, *r, "DECLARANTE", "COD_POS", QStringLiteral("48001"));
    asignar(ctx, *r, "DECLARANTE", "TIPO_CONTACTO", QStringLiteral("O"));
    asignar(ctx, *r, "DECLARANTE", "NOMB_PERS", QStringLiteral("RUIZ SOLA EVA"));
    asignar(ctx, *r, "DECLARANTE", "TELF_PERS", lng(944111222));
    asignar(ctx, *r, "DECLARANTE", "FIRMADO_10I", QStringLiteral("RUIZ SOLA EVA"));
    asignar(ctx, *r, "DECLARANTE", "TIPODECLARACIONC", QStringLiteral(" "));
    asignar(ctx, *r, "DECLARANTE", "TIPODECLARACIONS", QStringLiteral(" "));
    if (!iban.isEmpty()) {
        asignar(ctx, *r, "DECLARANTE", "CODIBAN", iban);
        d.CalcularIBAN(*r);
    }
    Coleccion bundle;
    bundle.add(QVariant::fromValue(r), QStringLiteral("DECLARANTE"));
    EXPECT_TRUE(d.booMEM_BAS(bundle, true, QStringLiteral("C"))) << nif.toStdString();
    return r;
}

// The declarant's form-180 summary, accepted on its screen.
void resumenAceptado(shell::Contexto& ctx, const ColeccionPtr& declarante)
{
    records::clsDeclaracion d(ctx);
    auto r = common::newColeccion();
    EXPECT_TRUE(d.booNUEVO(*r));
    d.Calcular(*r);
    asignar(ctx, *r, "DEC_180", "EJERCICIO", lng(2015));
    asignar(ctx, *r, "DEC_180", "ACCESO", QStringLiteral("S"));
    Coleccion bundle;
    bundle.add(QVariant::fromValue(r), QStringLiteral("DEC_180"));
    bundle.add(QVariant::fromValue(declarante), QStringLiteral("DECLARANTE"));
    EXPECT_TRUE(d.booMEM_BAS(bundle, false, QStringLiteral("C")));
}

// A recipient line of a flat in province 48 that passes every rule.
void nuevoPerceptor(shell::Contexto& ctx, const ColeccionPtr& declarante, const QString& nif, const QString& nombre,
                    double base)
{
    records::clsPerceptor p(ctx);
    auto r = common::newColeccion();
    EXPECT_TRUE(p.booNUEVO(*r));
    asignar(ctx, *r, "PERCEPTOR", "NIFPERC", nif);
    asignar(ctx, *r, "PERCEPTOR", "NOMBRE_PERCEPTOR", nombre);
    asignar(ctx, *r, "PERCEPTOR", "CODPROV_PERC", lng(48));
    asignar(ctx, *r, "PERCEPTOR", "DESC_PROV_PERC", QStringLiteral("ZELVORA"));
    asignar(ctx, *r, "PERCEPTOR", "MODALIDAD", lng(1));
    asignar(ctx, *r, "PERCEPTOR", "BASERET", cur(base));
    asignar(ctx, *r, "PERCEPTOR", "PORCRET", cur(20));
    asignar(ctx, *r, "PERCEPTOR", "RETINGR", cur(base * 0.2));
    asignar(ctx, *r, "PERCEPTOR", "EJERDEV", lng(2015));
    asignar(ctx, *r, "PERCEPTOR", "SITUACION", lng(2));
    asignar(ctx, *r, "PERCEPTOR", "REFERENCIA_CAT", QStringLiteral("U1234567E"));
    asignar(ctx, *r, "PERCEPTOR", "CODPROV_ARREN", lng(48));
    asignar(ctx, *r, "PERCEPTOR", "DESC_PROV_ARREN", QStringLiteral("ZELVORA"));
    asignar(ctx, *r, "PERCEPTOR", "TIPO_VIA", QStringLiteral("CALLE"));
    asignar(ctx, *r, "PERCEPTOR", "VIA", QStringLiteral("MAYOR"));
    asignar(ctx, *r, "PERCEPTOR", "MUNICIPIO", QStringLiteral("BILBAO"));
    asignar(ctx, *r, "PERCEPTOR", "MUNICIPIO_COD", QStringLiteral("48020"));
    asignar(ctx, *r, "PERCEPTOR", "CP", QStringLiteral("48001"));
    Coleccion bundle;
    bundle.add(QVariant::fromValue(r), QStringLiteral("PERCEPTOR"));
    bundle.add(QVariant::fromValue(declarante), QStringLiteral("DECLARANTE"));
    bool importacion = false, anterior = false;
    EXPECT_TRUE(p.booMEM_BAS(bundle, true, QStringLiteral("C"), importacion, anterior)) << nif.toStdString();
}

void nuevaDeclaracion115(shell::Contexto& ctx, const ColeccionPtr& declarante, double retencion,
                         const QString& periodo)
{
    records::clsDeclaracion115 d(ctx);
    auto r = common::newColeccion();
    ASSERT_TRUE(d.booNueva(*r));
    asignar(ctx, *r, "DEC_115", "EJERCICIO", lng(2016));
    asignar(ctx, *r, "DEC_115", "PERIODO", periodo);
    asignar(ctx, *r, "DEC_115", "IDIOMA", QStringLiteral("C"));
    asignar(ctx, *r, "DEC_115", "NUM_ARR_DIN", lng(2));
    asignar(ctx, *r, "DEC_115", "IMPORTE_ARR", cur(retencion * 5));
    asignar(ctx, *r, "DEC_115", "IMPORTE_RETEN", cur(retencion));
    asignar(ctx, *r, "DEC_115", "DEUDA", QStringLiteral("N"));
    asignar(ctx, *r, "DEC_115", "APLAZAMIENTO", QStringLiteral("N"));
    d.Calcular(*r);
    auto otros = common::newColeccion();
    ctx.objGestorObjetos->booCrearObjeto(QStringLiteral("OTROS_115"), *otros);
    Coleccion bundle;
    bundle.add(QVariant::fromValue(r), QStringLiteral("DEC_115"));
    bundle.add(QVariant::fromValue(declarante), QStringLiteral("DECLARANTE"));
    bundle.add(QVariant::fromValue(otros), QStringLiteral("OTROS_115"));
    EXPECT_TRUE(d.booMEM_BAS(bundle, true, QStringLiteral("C")));
}

void EntornoIdaVuelta::datos180()
{
    records::clsPresentador pr(ctx);
    auto p = common::newColeccion();
    ASSERT_TRUE(pr.booNUEVO(*p));
    asignar(ctx, *p, "PRESENTADOR", "NIF", QStringLiteral("12345678Z"));
    asignar(ctx, *p, "PRESENTADOR", "NOMBRE", QStringLiteral("GARCIA LOPEZ JUAN"));
    asignar(ctx, *p, "PRESENTADOR", "SIGLAS", QStringLiteral("CL"));
    asignar(ctx, *p, "PRESENTADOR", "VIA", QStringLiteral("MAYOR"));
    asignar(ctx, *p, "PRESENTADOR", "NUMERO", lng(1));
    asignar(ctx, *p, "PRESENTADOR", "MUNICIPIO", QStringLiteral("BILBAO"));
    asignar(ctx, *p, "PRESENTADOR", "CODPROV", lng(48));
    asignar(ctx, *p, "PRESENTADOR", "DESCPROV", QStringLiteral("ZELVORA"));
    asignar(ctx, *p, "PRESENTADOR", "COD_POS", QStringLiteral("48001"));
    asignar(ctx, *p, "PRESENTADOR", "TIPO_CONTACTO", QStringLiteral("O"));
    asignar(ctx, *p, "PRESENTADOR", "NOMB_PERS", QStringLiteral("GARCIA LOPEZ JUAN"));
    asignar(ctx, *p, "PRESENTADOR", "TELF_PERS", lng(944000000));
    Coleccion bundle;
    bundle.add(QVariant::fromValue(p), QStringLiteral("PRESENTADOR"));
    bool importacion = false;
    ASSERT_TRUE(pr.booMEM_BAS(bundle, true, QStringLiteral("C"), importacion)) << boxes().toStdString();

    const ColeccionPtr a = nuevoDeclarante(ctx, kDeclarantes180[0], QStringLiteral("ZELVORA ASESORES SL"), {});
    resumenAceptado(ctx, a);
    nuevoPerceptor(ctx, a, QStringLiteral("87654321X"), QStringLiteral("ETXEBARRIA URIARTE MIKEL"), 1000);
    nuevoPerceptor(ctx, a, QStringLiteral("11111111H"), QStringLiteral("GOIKOETXEA ARANA ANE"), 2400.5);
    nuevoPerceptor(ctx, a, QStringLiteral("22222222J"), QStringLiteral("ZUBIZARRETA LASA JON"), 600);
    const ColeccionPtr b = nuevoDeclarante(ctx, kDeclarantes180[1], QStringLiteral("ZELVORA GESTION SL"), {});
    resumenAceptado(ctx, b);
    nuevoPerceptor(ctx, b, QStringLiteral("33333333P"), QStringLiteral("AGIRRE BILBAO MAITE"), 1500);
    nuevoPerceptor(ctx, b, QStringLiteral("44444444A"), QStringLiteral("URRUTIA MENDIZABAL IKER"), 300);
    ASSERT_TRUE(ui->boxes().isEmpty()) << boxes().toStdString();
}

void EntornoIdaVuelta::datos115()
{
    // The first declarant pays by direct debit (an account of its own).
    const ColeccionPtr a = nuevoDeclarante(ctx, QStringLiteral("B48000004"), QStringLiteral("ZELVORA ALOKAIRUAK SL"),
                                           QStringLiteral("ES9121000418450200051332"));
    const ColeccionPtr b = nuevoDeclarante(ctx, QStringLiteral("B48000012"), QStringLiteral("ZELVORA ETXEAK SL"), {});
    nuevaDeclaracion115(ctx, a, 190);
    nuevaDeclaracion115(ctx, a, 95);
    nuevaDeclaracion115(ctx, b, 57);
    ASSERT_TRUE(ui->boxes().isEmpty()) << boxes().toStdString();
}

void EntornoIdaVuelta::datos10I()
{
    const ColeccionPtr d = nuevoDeclarante(ctx, kDeclarante10I, QStringLiteral("ZELVORA ERRENTAK SL"), {});
    resumenAceptado(ctx, d);
    nuevoPerceptor(ctx, d, QStringLiteral("87654321X"), QStringLiteral("ETXEBARRIA URIARTE MIKEL"), 1000);
    nuevoPerceptor(ctx, d, QStringLiteral("11111111H"), QStringLiteral("GOIKOETXEA ARANA ANE"), 2400.5);
    nuevoPerceptor(ctx, d, QStringLiteral("22222222J"), QStringLiteral("ZUBIZARRETA LASA JON"), 600);
    ASSERT_TRUE(ui->boxes().isEmpty()) << boxes().toStdString();
}

// ---------------------------------------------------------------------------
// The run

namespace {

QString campo(const Coleccion& fila, const char* clave)
{
    const QVariant* v = fila.find(QString::fromLatin1(clave));
    return v ? v->toString().trimmed() : QString();
}

} // namespace

Resultado EntornoIdaVuelta::presentar(const Via& p_via, const QStringList& p_elegidas)
{
    const QStringList p_seleccion = p_elegidas.isEmpty() ? presentadas(p_via) : p_elegidas;
    m_resultado = Resultado();
    ui->clear();
    const QString tipo = QString::fromLatin1(p_via.tipo);
    pres->fnMostrarImpresora = [this, p_via](submission::F_IMPRESORA& f) {
        const QList<QPair<QString, QString>> valores = {
            {QStringLiteral("LOC"), QStringLiteral("BILBAO")},
            {QStringLiteral("FEC"), QStringLiteral("05/04/2016")},
            {QStringLiteral("IMP"), opciones.strImpresora},
            {QStringLiteral("INT"), !opciones.strCopias.isEmpty() ? opciones.strCopias
                                    : p_via.pdf                   ? QStringLiteral("1")
                                                                  : QStringLiteral("0")},
            {QStringLiteral("ADM"), opciones.strCopiasAdministracion},
            {QStringLiteral("PREV"), QStringLiteral(" ")},
            {QStringLiteral("ABRIRPDF"), QStringLiteral("N")},
            {QStringLiteral("FICPDF"),
             !p_via.pdf ? QString() : opciones.booPDFPropuesto ? f.strFicPDF : opciones.strPDF}};
        for (const auto& [k, v] : valores) f.strValorParametro(k, v);
        f.booAceptarPulsado = opciones.booAceptar;
    };
    // Written only when it changes: a write of the same value still touches
    // the program folder's database.
    if (opciones.strUnidad != m_strUnidadDefinida) {
        sqlDefiniciones(QStringLiteral("UPDATE MI_PARAMETROS SET VALOR_DEFECTO = ? WHERE NOMBRE = 'UNIDAD'"),
                        {opciones.strUnidad});
        m_strUnidadDefinida = opciones.strUnidad;
    }
    m_resultado.strUnidad = opciones.strUnidad;

    if (p_via.modelo == Modelo::M10I) {
        // The recipient list's batch: one row per chosen recipient.
        Coleccion lote;
        auto st = bd().prepare(QStringLiteral(
            "SELECT P.NIFPERC, P.COD_REPRESENTADO, N.NOMBRE FROM PERCEPTOR P JOIN PERSONAS N ON N.NIF = P.NIFPERC "
            "WHERE P.NIFDECL_PERC = ? ORDER BY P.NUM_PERCEPCION"));
        st.bind(1, kDeclarante10I);
        while (st.next()) {
            if (!p_seleccion.isEmpty() && !p_seleccion.contains(st.value(0).toString())) continue;
            agregarFila(lote, {{"NIF_PER", st.value(0).toString()},
                               {"COD_REP", st.value(1).toString()},
                               {"NOMBRE", st.value(2).toString()},
                               {"NIF_DEC", kDeclarante10I},
                               {"NOMBRE_DEC", QStringLiteral("ZELVORA ERRENTAK SL")}});
        }
        bool refrescar = false;
        m_resultado.booCorrecto = returns115::booRealizarPresentacionM10I(*pres, lote, tipo, refrescar, QStringLiteral("10I"));
        m_resultado.booRecargar = refrescar;
    } else {
        // The selection screen's manager, set up as the menu sets it up.
        const bool m115 = p_via.modelo == Modelo::M115;
        submission::clsGesPresentacion gestor;
        gestor.strIdioma(QStringLiteral("C"));
        gestor.strModelo = m115 ? QStringLiteral("115") : QStringLiteral("180");
        gestor.strBD = BFG_FIC::strComponerRuta(ctx.strCarpetaTrabajo, QStringLiteral("TRV180W15.MDB"));
        gestor.strConsulta = m115 ? QStringLiteral("LST05") : QStringLiteral("LST04");
        gestor.strFicConfiguracion = m115 ? dir.file(QStringLiteral("TRV115_2016.INI")) : ctx.strFicheroINI;
        gestor.booExclusivo = false;
        gestor.objPresentacion = pres.get();
        pres->booModelo115 = m115;
        pres->strIdioma = QStringLiteral("C");
        if (!gestor.booCargarConfiguracion(m115 ? prog.file(QStringLiteral("MI115/TRV115R16.MDB"))
                                                : prog.file(QStringLiteral("TRV180R15.MDB"))) ||
            !gestor.booCargarDeclaraciones()) {
            ADD_FAILURE() << "the selection list did not load: " << boxes().toStdString();
            return m_resultado;
        }
        Coleccion seleccion;
        for (int i = 1; i <= gestor.colDeclaraciones.count(); ++i) {
            const ColeccionPtr fila = gestor.colDeclaraciones.item(i).value<ColeccionPtr>();
            if (!fila) continue;
            const QString clave =
                m115 ? campo(*fila, "NIF") + u'/' + campo(*fila, "CONTADOR") : campo(*fila, "NIF");
            if (!p_seleccion.isEmpty() && !p_seleccion.contains(clave)) continue;
            seleccion.add(QVariant::fromValue(fila));
        }
        EXPECT_GT(seleccion.count(), 0) << "nothing listed to present";
        QString t = tipo;
        bool recargar = false;
        // The selection screen checks the selection first and shows the
        // first finding.
        QStringList hallazgos;
        if (!pres->booValidarSeleccion(seleccion, t, hallazgos)) {
            m_resultado.cajas << hallazgos.value(0);
            gestor.Cerrar();
            return m_resultado;
        }
        m_resultado.booCorrecto = pres->booRealizarPresentacion(seleccion, t, recargar, gestor);
        m_resultado.booRecargar = recargar;
        gestor.Cerrar();
    }
    QCoreApplication::processEvents();

    m_resultado.cajas = ui->boxTexts();
    m_resultado.strDatos = presentation::strFicheroFijo(QStringLiteral("ZKQDAT.TXT"));
    m_resultado.strErrores = presentation::strFicheroFijo(QStringLiteral("ZKQERR.TXT"));
    m_resultado.strParametros = presentation::strFicheroFijo(QStringLiteral("ZKQPAR.TXT"));
    m_resultado.strMarcas = presentation::strFicheroFijo(QStringLiteral("ZKQMAR.TXT"));
    const QString par = m_resultado.strParametros;
    if (QFileInfo::exists(par)) {
        m_resultado.strPDF = platform::profile::readString(par, QStringLiteral("Parametros"), QStringLiteral("FicheroPDF"),
                                                           QString());
        m_resultado.strInternet = platform::profile::readString(par, QStringLiteral("Parametros"),
                                                                QStringLiteral("FICHEROINTERNET"), QString());
    }
    return m_resultado;
}

} // namespace idavuelta
