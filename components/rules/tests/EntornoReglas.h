#pragma once
// The rules on the shipped form-180 definition database: its object and
// error definitions (in a copy each test may change) and its code lists,
// loaded through the database interface as the main program loads them. The rules
// managers come initialised with the main program's object names.

#include "common/Currency.h"
#include "common/KeyedCollection.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/testsupport/TestFolders.h"
#include "rules/clsGesVal115.h"
#include "rules/clsGesVal180.h"

#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <utility>

namespace prueba {

// The shipped form-180 definition database in the build's program folder.
QString strBaseDefiniciones();

using Valores = std::initializer_list<std::pair<const char*, QVariant>>;

common::Currency C(const char* importe);
QVariant cur(const char* importe);
QVariant lng(int32_t n);

class Entorno {
public:
    Entorno();

    // A record of the object with its default values and then these.
    common::ColeccionPtr registro(const QString& strObjeto, Valores valores = {});
    // A fresh error list of the error manager.
    std::shared_ptr<messages::clsListaErrores> lista();

    platform::sql::Database& db() { return m_db; }
    rules::GestorObjetosPtr objetos;
    common::ColeccionPtr listas;
    messages::GestorErroresPtr errores;
    rules::clsGesVal180 val180;
    rules::clsGesVal115 val115;

private:
    void crearListas();

    testsupport::TempDir m_dir;
    platform::sql::Database m_db;
};

// "code OBJECT.FIELD" of each finding in the list, in order, with "=value"
// when the finding carries one.
QStringList hallazgos(const messages::clsListaErrores& lista);
// "title|text" of every box kept.
QStringList cajas(platform::RecordingUi& ui);

} // namespace prueba
