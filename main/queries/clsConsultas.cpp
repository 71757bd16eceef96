#include "queries/clsConsultas.h"

#include "common/BFG_BAS.h"
#include "common/AnchoColumnas.h"
#include "common/B_Utilidades_Comun.h"
#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "lists/frmListaOrdenar.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Folders.h"
#include "shell/Contexto.h"
#include "shell/Mensajes.h"
#include "shell/TRV180_MAIN.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace queries {

namespace fc = common::formcontrols;

QString CampoSalida::strDescripcion(const QString& idioma) const
{
    if (idioma == QLatin1String("E")) return DES_EUS;
    if (idioma == QLatin1String("C")) return DES_CAS;
    return QString();
}

QString CampoSalida::strAbreviada(const QString& idioma) const
{
    if (idioma == QLatin1String("E")) return DES_EUS_ABR;
    if (idioma == QLatin1String("C")) return DES_CAS_ABR;
    return QString();
}

QString CampoSalida::strTitulo(const QString& idioma) const
{
    const QString abr = strAbreviada(idioma);
    return abr.trimmed().isEmpty() ? strDescripcion(idioma) : abr;
}

clsConsultas::clsConsultas(shell::Contexto& ctx) : m_ctx(ctx), m_colOrden(std::make_shared<lists::Orden>())
{
    MostrarDialogoOrden = [](lists::frmListaOrdenar& f) { f.exec(); };
}

clsConsultas::~clsConsultas()
{
    // The engine closes the handles it was given.
    if (DtbEscritura) DtbEscritura->close();
    if (DtbLectura) DtbLectura->close();
}

QString clsConsultas::strMensaje(const QString& grupo, int numero) const
{
    return shell::TRV180_MAIN::strObtenerMensaje(m_ctx, grupo, numero, strIdioma).trimmed();
}

QString clsConsultas::strFicheroOrden() const
{
    return B_Utilidades_Comun::str_NombreFichero(shell::TRV180_MAIN::strCarpetaINI(), StrFicheroINI);
}

bool clsConsultas::booInicializar(QWidget* p_Form, QTreeWidget* p_objListView)
{
    common::StepTrap trap(QStringLiteral("Inicializar"));
    m_strPantalla = p_Form ? p_Form->objectName() : QString();
    trap.step([&] {
        m_intAltoInicial = m_intAltoActual = p_Form->height();
        m_intAnchoInicial = m_intAnchoActual = p_Form->width();
    });
    colCamposSeleccion.clear();
    colCamposSalida.clear();
    trap.step([&] {
        if (!DtbLectura) throw common::RunTimeError(91);
        auto st = DtbLectura->prepare(QStringLiteral(
            "SELECT NOMBRE_BD, DESCRIPCION, TIPO_DATO_BD, INDICE, ESPECIAL, OPERADOR FROM CONSULTA_CAMPOS_SELECCION"
            " WHERE NOMBRE_PANTALLA = ? ORDER BY INDICE"));
        st.bind(1, m_strPantalla);
        while (st.next()) {
            CampoSeleccion c;
            c.NOMBRE_BD = st.value(0).toString().trimmed();
            c.DESCRIPCION = st.value(1).toString().trimmed();
            c.TIPO_DATO_BD = st.value(2).toString().trimmed();
            bool ok = false;
            c.INDICE = st.value(3).toString().trimmed().toInt(&ok);
            if (!ok) throw common::RunTimeError(common::rterr::TypeMismatch);
            c.ESPECIAL = st.value(4).toString().trimmed();
            c.OPERADOR = st.value(5).toString().trimmed();
            if (booExisteCampoSeleccion(c.INDICE)) throw common::RunTimeError(common::rterr::KeyNotUnique);
            colCamposSeleccion.push_back(c);
        }
        if (st.error()) throw common::RunTimeError(0, st.error().message);
    });
    if (!trap.failed()) {
        trap.step([&] {
            auto st = DtbLectura->prepare(QStringLiteral(
                "SELECT NOMBRE_BD, DES_CAS, DES_CAS_ABR, DES_EUS, DES_EUS_ABR, ALINEACION, LONGITUD, TIPO_DATO,"
                " ANCHURA_PAN, ANCHURA_IMP, TOTALIZAR, INVISIBLE, ORDEN FROM CONSULTA_CAMPOS_SALIDA"
                " WHERE NOMBRE_PANTALLA = ? ORDER BY ORDEN"));
            st.bind(1, m_strPantalla);
            int col = 1;
            while (st.next()) {
                auto t = [&](int i) { return st.value(i).toString().trimmed(); };
                CampoSalida c;
                c.NOMBRE_BD = t(0);
                c.DES_CAS = t(1);
                c.DES_CAS_ABR = t(2);
                c.DES_EUS = t(3);
                c.DES_EUS_ABR = t(4);
                c.ALINEACION = t(5);
                c.LONGITUD = t(6).toInt();
                c.TIPO_DATO = t(7);
                c.ANCHURA_PAN = t(8);
                c.ANCHURA_IMP = t(9).toInt();
                c.TOTALIZAR = t(10);
                c.INVISIBLE = t(11);
                c.ORDEN = t(12).toInt();
                c.COL_LIS = c.booVisible() ? col++ : 0;
                colCamposSalida.push_back(c);
            }
            if (st.error()) throw common::RunTimeError(0, st.error().message);
        });
    }
    if (!trap.failed()) {
        trap.step([&] {
            if (p_Form->property("booDesarrollo").toBool()) return;
            for (const auto& c : colCamposSeleccion)
                if (c.booEspecial()) {
                    auto* w = qobject_cast<QWidget*>(fc::find(p_Form, QStringLiteral("txt"), c.INDICE));
                    if (!w) throw common::RunTimeError(common::rterr::NotSupported);
                    w->setVisible(false);
                }
        });
    }
    bool correcto = !trap.failed();
    if (correcto && !booComprobarCampos(p_Form)) correcto = false;
    trap.step([&] { ObtenerCamposOrdenarPor(); });
    LeerOrden();
    if (!trap.failed() && p_objListView) ConfigurarLista(p_Form, p_objListView);
    return correcto && !trap.failed();
}

bool clsConsultas::booComprobarCampos(QWidget* p_Form)
{
    try {
        if (!DtbEscritura || !BFG_BAS::booExisteConsulta(*DtbEscritura, strConsultaDatos)) return false;
        for (const auto& c : colCamposSeleccion)
            if (!booExisteCampoConsulta(*DtbEscritura, strConsultaDatos, c.NOMBRE_BD)) {
                platform::msgBox(QStringLiteral("Error en la definición de los Campos de Selección o de Acceso a la Base de Datos"),
                                 platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QStringLiteral("Comprobar Campos"));
                return false;
            }
        for (const auto& c : colCamposSalida)
            if (!booExisteCampoConsulta(*DtbEscritura, strConsultaDatos, c.NOMBRE_BD)) {
                platform::msgBox(QStringLiteral("Error en la definición de los Campos de Salida o de Acceso a la Base de Datos"),
                                 platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QStringLiteral("Comprobar Campos"));
                return false;
            }
        bool correcto = true;
        for (const auto& c : colCamposSeleccion) {
            bool hay = false;
            for (QObject* o : fc::controls(p_Form))
                if (fc::name(o).compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0 && fc::index(o) == c.INDICE) hay = true;
            if (!hay) {
                platform::msgBox(QStringLiteral("No existe el TextBox de índice ") + QString::number(c.INDICE),
                                 platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QStringLiteral("Comprobar Campos"));
                correcto = false;
            }
        }
        return correcto;
    } catch (...) {
        return false;
    }
}

void clsConsultas::ConfigurarLista(QWidget* p_Form, QTreeWidget* p_lista)
{
    common::StepTrap trap(QStringLiteral("Configurar List View"));
    trap.step([&] {
        p_lista->setRootIsDecorated(false);
        p_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
        p_lista->setSelectionMode(QAbstractItemView::SingleSelection);
        p_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
        p_lista->setUniformRowHeights(true);
        p_lista->setSortingEnabled(false);
        p_lista->clear();
        p_lista->setColumnCount(0);
    });
    QStringList titulos;
    std::vector<Qt::Alignment> alineaciones;
    std::vector<int> anchos;
    Qt::Alignment anterior = Qt::AlignLeft;
    for (size_t i = 0; i < colCamposSalida.size(); ++i) {
        const CampoSalida& c = colCamposSalida[i];
        if (!c.booVisible()) continue;
        Qt::Alignment a = anterior;
        const QString al = c.ALINEACION.trimmed().toUpper();
        // The list's first column is always left-aligned.
        if (titulos.isEmpty()) a = Qt::AlignLeft;
        else if (al == QLatin1String("I")) a = Qt::AlignLeft;
        else if (al == QLatin1String("D")) a = Qt::AlignRight;
        else if (al == QLatin1String("C")) a = Qt::AlignHCenter;
        anterior = a;
        const QString titulo = c.strDescripcion(strIdioma);
        bool ok = false;
        const int twips = c.ANCHURA_PAN.trimmed().toInt(&ok);
        const int ancho = ok ? twips / 15 : QFontMetrics(p_Form->font()).horizontalAdvance(titulo.trimmed());
        titulos << titulo;
        alineaciones.push_back(a);
        anchos.push_back(ancho);
    }
    trap.step([&] {
        p_lista->setColumnCount(int(titulos.size()));
        p_lista->setHeaderLabels(titulos);
        for (int i = 0; i < titulos.size(); ++i) {
            p_lista->headerItem()->setTextAlignment(i, alineaciones[size_t(i)] | Qt::AlignVCenter);
            p_lista->setColumnWidth(i, anchos[size_t(i)]);
        }
        common::EnsancharColumnas(p_lista);
    });
    m_alineaciones = alineaciones;
}

void clsConsultas::ObtenerCamposOrdenarPor()
{
    m_colCamposOrdenables.clear();
    for (const auto& c : colCamposSalida)
        if (c.booVisible()) m_colCamposOrdenables.emplace_back(c.NOMBRE_BD, c.strDescripcion(strIdioma));
}

void clsConsultas::LeerOrden()
{
    m_colOrden = std::make_shared<lists::Orden>();
    const QString carpeta = shell::TRV180_MAIN::strCarpetaINI();
    const QString seccion = strSeccionOrden();
    const int n = B_Utilidades_Comun::str_LeerINI(carpeta, StrFicheroINI, seccion, QStringLiteral("NumeroCampos"),
                                                  QStringLiteral("0"))
                      .trimmed()
                      .toInt();
    // The file is outside the program's control: an entry enters the
    // statement only when it names a sortable column with a direction.
    for (int i = 1; i <= n && i <= 1000; ++i) {
        const QString campo = B_Utilidades_Comun::str_LeerINI(carpeta, StrFicheroINI, seccion,
                                                              QStringLiteral("Campo_%1").arg(i), QStringLiteral("0"))
                                  .trimmed();
        const QString tipo = B_Utilidades_Comun::str_LeerINI(carpeta, StrFicheroINI, seccion,
                                                             QStringLiteral("Orden_%1").arg(i), QStringLiteral("0"))
                                 .trimmed()
                                 .toUpper();
        if (tipo != QLatin1String("ASC") && tipo != QLatin1String("DESC")) continue;
        bool ordenable = false;
        for (const auto& o : m_colCamposOrdenables)
            if (o.first == campo) ordenable = true;
        bool repetido = false;
        for (const auto& e : *m_colOrden)
            if (e.CAMPO == campo) repetido = true;
        if (ordenable && !repetido) m_colOrden->push_back({campo, tipo});
    }
}

void clsConsultas::EscribirOrden() const
{
    const QString carpeta = shell::TRV180_MAIN::strCarpetaINI();
    const QString seccion = strSeccionOrden();
    B_Utilidades_Comun::str_EscribirINI(carpeta, StrFicheroINI, seccion, QStringLiteral("NumeroCampos"),
                                        QString::number(m_colOrden->size()));
    for (size_t i = 0; i < m_colOrden->size(); ++i) {
        B_Utilidades_Comun::str_EscribirINI(carpeta, StrFicheroINI, seccion, QStringLiteral("Campo_%1").arg(i + 1),
                                            (*m_colOrden)[i].CAMPO);
        B_Utilidades_Comun::str_EscribirINI(carpeta, StrFicheroINI, seccion, QStringLiteral("Orden_%1").arg(i + 1),
                                            (*m_colOrden)[i].TIPO_ORDEN);
    }
}

bool clsConsultas::booCargarCombo(QComboBox* p_objComboBox, const QString& p_strSQL, QStringList* p_colValoresAuxiliares)
{
    common::StepTrap trap(QStringLiteral("Cargar Combo"));
    trap.step([&] {
        if (!DtbEscritura) throw common::RunTimeError(91);
        auto st = DtbEscritura->prepare(p_strSQL);
        while (st.next()) {
            p_objComboBox->addItem(st.value(0).toString().trimmed());
            if (p_colValoresAuxiliares) *p_colValoresAuxiliares << st.value(1).toString().trimmed();
        }
        if (st.error()) throw common::RunTimeError(0, st.error().message);
    });
    trap.step([&] {
        if (p_objComboBox->count() == 0) throw common::RunTimeError(common::rterr::InvalidPropertyValue);
        p_objComboBox->setCurrentIndex(0);
    });
    return !trap.failed();
}

bool clsConsultas::booExisteCampoConsulta(platform::sql::Database& p_Dtb, const QString& p_strConsulta,
                                          const QString& p_strCampo)
{
    try {
        if (p_strConsulta.isEmpty() || p_strCampo.isEmpty()) return false;
        auto st = p_Dtb.prepare(QStringLiteral("SELECT * FROM ") + platform::sql::Database::quoteIdentifier(p_strConsulta)
                                + QStringLiteral(" WHERE 0"));
        if (!st.isValid()) return false;
        for (const QString& c : st.columnNames())
            if (c.compare(p_strCampo, Qt::CaseInsensitive) == 0) return true;
        return false;
    } catch (...) {
        return false;
    }
}

void clsConsultas::Resize(QWidget* p_Form)
{
    try {
        const int W = p_Form->width();
        const int H = p_Form->height();
        if (W < m_intAnchoInicial && H < m_intAltoInicial) return;
        const bool anchos = W >= m_intAnchoInicial;
        const bool altos = H >= m_intAltoInicial;
        const int dW = W - m_intAnchoActual;
        const int dH = H - m_intAltoActual;
        for (QObject* o : fc::controls(p_Form)) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w) continue;
            const QString nombre = fc::name(o).toUpper();
            const QString tipo = o->property("TipoControl").toString();
            auto ensanchar = [&] {
                if (anchos && w->width() + dW > 0) w->resize(w->width() + dW, w->height());
            };
            if (qobject_cast<QPushButton*>(w)) {
                if (anchos && nombre == QLatin1String("CMD")) w->move(w->x() + dW, w->y());
            } else if (tipo == QLatin1String("PictureBox")) {
                ensanchar();
                if (altos && nombre == QLatin1String("PIC")) w->move(w->x(), w->y() + dH);
            } else if (qobject_cast<QGroupBox*>(w) || qobject_cast<QComboBox*>(w) || tipo == QLatin1String("Frame")) {
                ensanchar();
            } else if (qobject_cast<QRadioButton*>(w)) {
                if (o->property("Tag").toString().toUpper() == QLatin1String("E")) ensanchar();
            } else if (qobject_cast<QTreeWidget*>(w)) {
                ensanchar();
                if (altos && w->height() + dH > 0) w->resize(w->width(), w->height() + dH);
            }
        }
        if (anchos) m_intAnchoActual = W;
        if (altos) m_intAltoActual = H;
    } catch (...) {
    }
}

bool clsConsultas::booNUEVO(const QString& p_strOBJConsulta, common::Coleccion& p_Objeto)
{
    common::StepTrap trap(QStringLiteral("Perceptor NUEVO"));
    trap.step([&] {
        p_Objeto.clear();
        if (!m_ctx.objGestorObjetos) throw common::RunTimeError(91);
        m_ctx.objGestorObjetos->booCrearObjeto(p_strOBJConsulta, p_Objeto);
    });
    return !trap.failed();
}

} // namespace queries
