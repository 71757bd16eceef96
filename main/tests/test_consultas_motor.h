/*
 * Prepares a user database and a plain window so that the query engine can be tested without its
 * real screen. SetUp starts the program and inserts the people and amounts that the tests search.
 * A test then calls CrearVentana, gets an engine from Motor, initialises it on form and lista,
 * types with Caja and has the engine load the list. Estado and Columna read the outcome back from
 * the same window. CrearVentana has to come before Caja, Estado and Columna, which work on form
 * and lista.
 */
#pragma once
// A started program with recipients of two declarants, and a bare query
// window (boxes txt(0..11), buttons cmd(0..4), status label, result list)
// over the shipped query definitions.

#include "ProgramaArrancado.h"

#include "queries/clsConsultas.h"

#include "common/FormControls.h"
#include "platform/Folders.h"
#include "screens/ctlTextBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QDir>
#include <QFile>

#include <memory>

class ConsultasMotor : public ProgramaArrancado {
protected:
    // One recipient with one payment. Amounts are texts with a decimal point, converted to double
    // on insertion; a null representante is stored as NULL.
    struct Linea {
        const char* nif;
        const char* nombre;
        int provincia;
        int ejercicio;
        int modalidad;
        const char* base;  // database form
        const char* porc;
        const char* ret;
        const char* representante;
    };

    void SetUp() override
    {
        // Comes first: the inserts below need the database of the started program.
        ProgramaArrancado::SetUp();
        declarante("A1111111A", "ZELVORA ALQUILERES SL");
        declarante("B2222222B", "OTRO RETENEDOR SA");
        // Tests depend on these exact values. Two names differ just in _ against X and two in %
        // against 0, to tell typed characters from wildcards. Changing an amount also changes the
        // expected totals, sort orders and limits.
        const Linea lineas[] = {
            {"11111111H", "O'BRIEN ANE", 48, 2015, 1, "100.00", "19", "19.00", nullptr},
            {"22222222J", "GARCIA_LOPEZ JON", 48, 2015, 2, "99.99", "19", "19.00", "33333333P"},
            {"44444444A", "GARCIAXLOPEZ MIREN", 1, 2014, 1, "1234.56", "20", "246.91", nullptr},
            {"55555555K", "ACME 100% SL", 20, 2015, 1, "-1234.56", "19", "-234.57", nullptr},
            {"66666666Q", "ACME 1000 SL", 20, 2015, 1, "0.50", "0.5", "0.00", nullptr},
        };
        // Numbers the payments from 1 in the order above; the date test picks its rows by these
        // numbers.
        int n = 1;
        for (const Linea& l : lineas) {
            sql("INSERT INTO PERSONAS (NIF, NOMBRE, CODPROV, DESCPROV) VALUES (?, ?, ?, ?)",
                {l.nif, l.nombre, l.provincia, l.provincia == 48 ? "ZELVORA" : "OTRA"});
            sql("INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, NIF_REP, MODALIDAD, BASERET, PORCRET,"
                " RETINGR, EJERDEV) VALUES ('A1111111A', ?, ?, ?, ?, ?, ?, ?, ?)",
                {n++, l.nif, l.representante ? QVariant(l.representante) : QVariant(), l.modalidad, QString(l.base).toDouble(),
                 QString(l.porc).toDouble(), QString(l.ret).toDouble(), l.ejercicio});
        }
        // A recipient of the second declarant, who must not turn up in searches for the first.
        persona("77777777B", "DE OTRO RETENEDOR");
        sql("INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, MODALIDAD, BASERET, PORCRET, RETINGR, EJERDEV)"
            " VALUES ('B2222222B', 99, '77777777B', 1, 500, 19, 95, 2015)");
        ini = QDir(platform::stateFolder()).filePath(QStringLiteral("TRV180_2015.INI"));
    }

    // The bare window the engine works on.
    void CrearVentana()
    {
        // Replacing form destroys the previous window and its controls, so a test may call this
        // again for a fresh start. Pointers taken from the old window are then invalid.
        form = std::make_unique<QWidget>();
        form->setObjectName(QStringLiteral("F_CONSULTA_PER"));
        // Outside development mode the engine hides the declarant's box.
        form->setProperty("booDesarrollo", false);
        form->resize(634, 501);
        for (int i = 0; i <= 11; ++i) {
            auto* t = new screens::ctlTextBox(form.get());
            common::formcontrols::registerControl(t, QStringLiteral("txt"), i);
        }
        for (int i = 0; i <= 4; ++i) {
            auto* b = new QPushButton(form.get());
            common::formcontrols::registerControl(b, QStringLiteral("cmd"), i);
        }
        auto* l = new QLabel(form.get());
        common::formcontrols::registerControl(l, QStringLiteral("lblEstado"), 0);
        lista = new QTreeWidget(form.get());
        common::formcontrols::registerControl(lista, QStringLiteral("Lis"), 0);
    }

    std::unique_ptr<queries::clsConsultas> Motor(const QString& idioma = QStringLiteral("C"))
    {
        // Returns an engine that is configured but not initialised, so a test can still change
        // strConsultaDatos before booInicializar.
        auto m = std::make_unique<queries::clsConsultas>(ctx);
        m->strIdioma = idioma;
        m->strConsultaDatos = idioma == QLatin1String("E") ? QStringLiteral("CONSULTA_PER_EUS")
                                                           : QStringLiteral("CONSULTA_PER_CAS");
        m->StrFicheroINI = QStringLiteral("TRV180_2015.INI");
        m->DtbEscritura = std::make_unique<platform::sql::Database>();
        // Read-only, as the engine just queries the user's data here; the tests change them
        // through sql().
        m->DtbEscritura->open(QDir(ctx.strCarpetaTrabajo).filePath(QStringLiteral("TRV180W15.MDB")),
                              platform::sql::OpenMode::ReadOnly);
        m->DtbLectura = std::make_unique<platform::sql::Database>();
        // The shipped query definitions come from the program folder, not from the work folder.
        m->DtbLectura->open(QDir(platform::programFolder()).filePath(QStringLiteral("TRV180R15.MDB")),
                            platform::sql::OpenMode::ReadOnly);
        return m;
    }

    void Caja(int i, const QString& texto)
    {
        common::formcontrols::find(form.get(), QStringLiteral("txt"), i)->setProperty("Text", texto);
    }
    QString Estado()
    {
        return common::formcontrols::get(common::formcontrols::find(form.get(), QStringLiteral("lblEstado"), 0), "Caption")
            .toString();
    }
    // Column c (0-based) of every row, top to bottom.
    QStringList Columna(int c)
    {
        QStringList r;
        for (int i = 0; i < lista->topLevelItemCount(); ++i) r << lista->topLevelItem(i)->text(c);
        return r;
    }

    std::unique_ptr<QWidget> form;
    // Owned by form as its child, and so valid until the next CrearVentana.
    QTreeWidget* lista = nullptr;
    QString ini;
};
