/*
 * Turns lines of a form-180 file into stored records and lets a test look at each stage. Input
 * lines are built from the layout's defaults, processing sorts them into counters and a list of
 * kept records, and the import step takes that list and collects the texts the importer reports.
 * Both steps use the same importer and manager, and the import relies on what processing found, so
 * processing comes first. Record collections can also be built directly, without any line, for
 * tests that call the importer themselves.
 */
#pragma once
// The importer driven the way the import manager drives it, on the started
// program's real user database. The import wizard is not built yet, so a
// small driver stands in for it: processing of a file (format loaded,
// rejection flag reset, each line identified, corrected and verified by the
// form-180 layouts, each entity record validated with its ancestors'
// values) and the import step (each kept record stored in file order with
// the next one named).

#include "ProgramaArrancado.h"

#include "records/clsImportador.h"
#include "shell/Mensajes.h"

#include "formats/clsProcesadorFicheros.h"
#include "import/iAplicacionImportacion.h"
#include "submission/clsArbolErrores.h"

#include <QMap>
#include <initializer_list>
#include <utility>

// Owns the error tree it hands out by reference, so a test can read gestor.arbol after a run.
class GestorImportacionPrueba : public importacion::iGestorImportacion {
public:
    submission::clsArbolErrores& objArbolErrores() override { return arbol; }
    submission::clsArbolErrores arbol;
};

class EntornoImportador : public ProgramaArrancado {
protected:
    using Campos = std::initializer_list<std::pair<const char*, QString>>;

    // One kept record. datos holds its values under the entity's own name and, for a PERCEPTOR,
    // its declarant's values under DECLARANTE as well.
    struct Guardado {
        common::ColeccionPtr datos;
        QString entidad;
    };
    // correctos plus erroneos equals the size of guardados. Lines refused after booRechazarTodo go
    // to rechazadosTodo and not to rechazados, and lines of an unknown type are counted nowhere.
    struct Proceso {
        int correctos = 0, erroneos = 0, rechazados = 0;
        bool existe = false;
        QStringList rechazadosTodo;  // lines refused once booRechazarTodo was set
        QList<Guardado> guardados;
    };

    // procesar adds this text itself, so finding it in rechazadosTodo shows that a line was
    // skipped, not what the importer said.
    inline static const QString kNoSeTratan =
        QStringLiteral("No se tratan más registros debido un error graves en el fichero.");

    void SetUp() override
    {
        ProgramaArrancado::SetUp();
        // A fatal assertion in the base only leaves the base's SetUp, so without this check the
        // inserts would run on a program that did not start.
        if (HasFatalFailure()) return;
        // The presenter whose contact person makes a declarant's contact "P".
        sql("INSERT INTO PERSONAS (NIF, NOMBRE, CODPROV, DESCPROV) VALUES ('12345678Z', 'GARCIA LOPEZ JUAN', 48, "
            "'ZELVORA')");
        sql("INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES, TIPO_CONTACTO, NOM_PERSONA, TEL_PERSONA) "
            "VALUES ('PRESENTADOR', '12345678Z', 'P', 'GARCIA LOPEZ JUAN', 944000000)");
        imp = std::make_unique<records::clsImportador>(ctx);
        imp->strIdioma = "C";
        ui->clear();
    }
    void TearDown() override
    {
        // The importer was built on ctx, so it goes before the base takes the program down.
        imp.reset();
        ProgramaArrancado::TearDown();
    }

    formats::clsProcesadorFicheros& motor() { return *ctx.objProcesadorFicheros; }

    // A record of the layout with its defaults and these fields.
    QString linea(const QString& tipo, Campos campos)
    {
        QString r = motor().strMAVAC_FTO(tipo);
        for (const auto& [campo, valor] : campos) {
            QString error;
            // ASSERT cannot be used in a function that returns a value: a refused field fails the
            // test, but the line is still returned.
            EXPECT_TRUE(motor().booFTO_AsignarValor(r, valor, QString::fromLatin1(campo), QString(), 0, tipo, false,
                                                    error))
                << campo << ": " << error.toStdString();
        }
        return r;
    }
    QString declaranteLinea(const QString& nif, const QString& nombre)
    {
        return linea("1", {{"NIF_DECL_1", nif}, {"NOMBRE_DECL_1", nombre}, {"MODELO_1", "180"}, {"EJERCICIO_1", "2015"}});
    }
    // A recipient line that passes every rule, changed by the extra fields.
    QString perceptorLinea(const QString& nifDecl, const QString& nif, const QString& nombre, Campos cambios = {})
    {
        // The values agree with each other: a base of 100000 at 2000 (20.00 %) withholds 20000,
        // and the municipality and postal codes begin with province 48. A test that changes one of
        // them may have to change its companions.
        QString r = linea("2", {{"NIF_DECL_2", nifDecl},
                                {"NIF_PERC_PERC", nif},
                                {"NOMBRE_PERC", nombre},
                                {"COD_PROV", "48"},
                                {"MODALIDAD_PERC", "1"},
                                {"BASERET_PERC", "100000"},
                                {"PORCRET_PERC", "2000"},
                                {"RETINGR_PERC", "20000"},
                                {"EJERDEV", "2015"},
                                {"SITUACION", "2"},
                                {"REF_CAT", "U1234567E"},
                                {"TIPO_VIA", "CALLE"},
                                {"NOMBRE_VIA", "MAYOR"},
                                {"MUNICIPIO", "BILBAO"},
                                {"COD_MUN", "48020"},
                                {"COD_PROVINCIA", "48"},
                                {"CP", "48001"}});
        // Applied after the defaults, so a field named again here replaces the value above.
        for (const auto& [campo, valor] : cambios) {
            QString error;
            EXPECT_TRUE(motor().booFTO_AsignarValor(r, valor, QString::fromLatin1(campo), QString(), 0, "2", false,
                                                    error))
                << campo << ": " << error.toStdString();
        }
        return r;
    }

    // Processing of a file: records "1" are declarants, "2" recipients.
    Proceso procesar(const QStringList& lineas)
    {
        Proceso p;
        const QString tabla = QStringLiteral("MI_FORMATO_ENTRADA");
        gestor.arbol.Inicializar();
        imp->CargarFormato(tabla);
        // The importer outlives a call, so a flag raised by one file would otherwise refuse the
        // next file from its first line.
        imp->booRechazarTodo(false);
        int contador = 0;
        QMap<QString, QString> ultimaClave;
        QMap<QString, common::ColeccionPtr> ultimoRegistro;
        for (const QString& l : lineas) {
            if (imp->booRechazarTodo()) {
                p.rechazadosTodo << kNoSeTratan;
                continue;
            }
            QString formato;
            bool personalizado = false;
            EXPECT_FALSE(imp->booIdentificarRegistrosEspeciales(l, formato, personalizado, tabla));
            EXPECT_TRUE(formato.isEmpty());
            formato = motor().strFormato(l);
            const QString entidad = formato == "1" ? "DECLARANTE" : formato == "2" ? "PERCEPTOR" : "";
            if (entidad.isEmpty()) continue;
            common::Coleccion modificaciones;
            const QString corregido = motor().strCorregirErroresFormato(l, formato, modificaciones);
            common::Coleccion errores;
            // A line refused here uses up no key and does not replace the current declarant.
            if (!motor().booFTO_VerificarRegistro(corregido, errores, formato)) {
                ++p.rechazados;
                continue;
            }
            const QString clave = QStringLiteral("K_%1").arg(++contador);
            const QString padre = entidad == "DECLARANTE" ? QString() : ultimaClave.value("DECLARANTE");
            // Recorded before validation, so a declarant that booVALIDAR rejects is still the
            // parent of the recipients that follow.
            ultimaClave[entidad] = clave;
            auto mac = common::newColeccion();
            motor().booFTO_MAC(corregido, *mac, formato);
            ultimoRegistro[entidad] = mac;
            auto datos = common::newColeccion();
            datos->add(QVariant::fromValue(mac), entidad);
            if (entidad == "PERCEPTOR") {
                // No declarant has come yet: the map gives a null pointer, and the recipient is
                // rejected before validation.
                if (!ultimoRegistro.value("DECLARANTE")) {
                    ++p.rechazados;
                    continue;
                }
                datos->add(QVariant::fromValue(ultimoRegistro.value("DECLARANTE")), "DECLARANTE");
            }
            bool rechazar = false, existe = false;
            const bool ok = imp->booVALIDAR(*datos, entidad, gestor, clave, padre, rechazar, existe, modificaciones);
            if (rechazar) {
                ++p.rechazados;
                continue;
            }
            // Only rechazar keeps a record out. One that fails validation without it counts in
            // erroneos and is still imported.
            p.guardados << Guardado{datos, entidad};
            ++(ok ? p.correctos : p.erroneos);
            p.existe = p.existe || existe;
        }
        return p;
    }

    // The import step; the texts the importer lists.
    QStringList importar(const Proceso& p, bool reemplazar = false)
    {
        QStringList errores;
        imp->AntesDeImportar(nullptr);
        EXPECT_FALSE(imp->booVisibleCancelar());
        const bool pregunta = p.existe;
        for (int i = 0; i < p.guardados.size(); ++i) {
            common::Coleccion vacia;
            // The last record has no successor, so it gets an empty collection and an empty entity
            // name.
            const bool hay = i + 1 < p.guardados.size();
            const common::Coleccion& siguiente = hay ? *p.guardados[i + 1].datos : vacia;
            bool siguienteTratado = false;
            // Set afresh for each record; replacement is asked for only if processing found a kept
            // record that already exists.
            bool booReemplazar = pregunta && reemplazar;
            imp->booImportar(*p.guardados[i].datos, p.guardados[i].entidad, siguiente,
                             hay ? p.guardados[i + 1].entidad : QString(), siguienteTratado, booReemplazar, true,
                             errores);
            // The loop moves on by one record, so the importer must not claim to have handled the
            // next one too.
            EXPECT_FALSE(siguienteTratado);
        }
        return errores;
    }

    // A record's values given directly, as the manager hands them over.
    static common::ColeccionPtr mac(std::initializer_list<std::pair<int, QString>> valores)
    {
        // The caller's numbers become the keys, so gaps are possible: 1 and 3 give K_1 and K_3.
        auto m = common::newColeccion();
        for (const auto& [contador, valor] : valores) m->add(valor, QStringLiteral("K_%1").arg(contador));
        return m;
    }
    static common::ColeccionPtr datos(const common::ColeccionPtr& decl, const common::ColeccionPtr& perc = {})
    {
        auto d = common::newColeccion();
        if (perc) d->add(QVariant::fromValue(perc), "PERCEPTOR");
        d->add(QVariant::fromValue(decl), "DECLARANTE");
        return d;
    }

    QString mensaje(const QString& grupo, int n) { return shell::TRV180_MAIN::strObtenerMensaje(ctx, grupo, n, "C"); }
    // Rows of a query as "a|b|c" texts.
    QStringList filas(const QString& consulta)
    {
        // Rows keep the query's order, so a test comparing several needs an ORDER BY; no rows give
        // an empty list.
        QStringList l;
        auto st = bd().prepare(consulta);
        while (st.next()) {
            QStringList f;
            for (int i = 0; i < st.columnCount(); ++i) f << st.value(i).toString();
            l << f.join('|');
        }
        return l;
    }

    GestorImportacionPrueba gestor;
    // A pointer because the importer needs ctx, which is ready only after the base's SetUp.
    std::unique_ptr<records::clsImportador> imp;
};
