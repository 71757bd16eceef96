#include "printengine/clsPaginaImpresion.h"

#include "common/BFG_BAS.h"
#include "common/BFG_FIC.h"
#include "common/BFG_STR.h"
#include "common/RunTimeError.h"
#include "platform/TextLanguage.h"
#include "printengine/B_PRINTER.h"
#include "printengine/B_IMPRESION_FICHERO.h"
#include "printengine/B_SALIDA.h"
#include "printengine/F_PROCESADOR_DOC.h"
#include "printengine/clsCampoImpresion.h"
#include "printengine/clsDocumentoImpresion.h"
#include "printengine/clsListaImpresion.h"

#include <QHash>
#include <QList>

namespace printengine {

using common::StepTrap;

namespace {
void plano(const QString& t) { common::msgBoxUntitled(t, platform::MsgButtons::Ok, platform::MsgIcon::None); }
void info(const QString& t) { common::msgBoxUntitled(t, platform::MsgButtons::Ok, platform::MsgIcon::Information); }
} // namespace

// --- Definition -------------------------------------------------------------

bool clsPaginaImpresion::booAsignarPropiedades(platform::sql::Database& dtb, const clsDocumentoImpresion& documento,
                                               const ColeccionPtr& fila, const QString& tablaListas,
                                               const QString& tablaCampos, const QString& tablaPartidas)
{
    StepTrap trap(platform::textIn(QStringLiteral("Asignar Propiedades"), QStringLiteral("Propietateak esleitu")));
    auto txt = [&](const char* k) { return strItem(fila, QString::fromLatin1(k)); };
    trap.step([&] {
        m_marcas = common::newColeccion();
        m_listas = std::make_shared<ColListas>();
    });
    trap.step([&] { booInicioDeclaracion = codigo(txt("INICIO_DECLARACION")) == QLatin1String("S"); });
    trap.step([&] { strDocumento = documento.strCodigo; });
    trap.step([&] {
        strCodigo = codigo(txt("ID_PAGINA"));
        strDescripcion = txt("DESCRIPCION").trimmed();
        strFichero = codigo(txt("FICHERO"));
        strTag = codigo(txt("TAG"));
        strNumHoja = codigo(txt("NUM_HOJA"));
        strAnexo = codigo(txt("ANEXO"));
        strEspecial = codigo(txt("ESPECIAL"));
        strIdPagFtoComun = codigo(txt("ID_PAG_FTO_COMUN"));
    });
    trap.step([&] {
        if (strIdPagFtoComun.isEmpty()) {
            strIdPagFtoComun = strNumHoja;
            fila->remove(QStringLiteral("ID_PAG_FTO_COMUN"));
            fila->add(strNumHoja, QStringLiteral("ID_PAG_FTO_COMUN"));
        }
    });
    trap.step([&] {
        const QString v = codigo(txt("VITAL"));
        booVital = v == QLatin1String("S") || v == QLatin1String("X");
    });
    trap.step([&] { strOrientacion = codigo(txt("ORIENTACION")) == QLatin1String("H") ? QStringLiteral("H") : QStringLiteral("V"); });
    bool fallo = trap.failed();
    if (!fallo) {
        QString marcas;
        trap.step([&] { marcas = txt("MARCAS"); });
        if (trap.failed() || !booAsignarMarcas(marcas, documento)) fallo = true;
    }
    if (!fallo && !booCargarListas(dtb, documento, tablaListas, tablaCampos, tablaPartidas)) fallo = true;
    m_campos = nullptr;
    return !fallo && !trap.failed();
}

bool clsPaginaImpresion::booAgregarMarca(const QString& nombre, const QString& valor)
{
    try {
        auto r = common::newColeccion();
        r->add(codigo(nombre), QStringLiteral("MARCA"));
        r->add(codigo(valor), QStringLiteral("VALOR"));
        return m_marcas->add(var(r), codigo(nombre));
    } catch (...) {
        return false;
    }
}

bool clsPaginaImpresion::booAsignarMarcas(const QString& marcas, const clsDocumentoImpresion& documento)
{
    StepTrap trap{QString()};
    const QString cabecera = platform::textIn(QStringLiteral("Documento: '%1'.\r\nPágina: '%2'.\r\n"),
                                              QStringLiteral("Dokumentua: '%1'.\r\nOrrialdea: '%2'.\r\n"))
                                 .arg(documento.strCodigo, strCodigo);
    bool fallo = false;
    trap.step([&] {
        m_marcas = common::newColeccion();
        for (const auto& m : *documento.colMarcasRegistradas()) booAgregarMarca(m.value.toString(), QString());
        const QString texto = codigo(marcas);
        if (texto.isEmpty()) return;
        common::Coleccion piezas;
        BFG_STR::DescomponerCadena(texto, QStringLiteral(","), piezas, 0, true, false);
        for (const auto& p : piezas) {
            if (fallo) break;
            const QString pieza = p.value.toString();
            common::Coleccion partes;
            BFG_STR::DescomponerCadena(pieza, QStringLiteral("="), partes, 2, true, false);
            if (partes.count() != 2) {
                plano(cabecera
                      + platform::textIn(QStringLiteral("Error de sintaxis en la marca: '%1'."),
                                         QStringLiteral("Sintaxi-errorea markan: '%1'."))
                            .arg(pieza));
                fallo = true;
                continue;
            }
            const QString nombre = codigo(partes.item(1).toString());
            const QString valor = codigo(partes.item(2).toString());
            if (documento.booMarcaRegistrada(nombre)) {
                strMarca(nombre, valor);
            } else {
                fallo = true;
                plano(cabecera
                      + platform::textIn(QStringLiteral("Marca no registrada: %1'."),
                                         QStringLiteral("Erregistratu gabeko marka: %1'."))
                            .arg(pieza));
            }
        }
    });
    return !fallo && !trap.failed();
}

QString clsPaginaImpresion::strMarca(const QString& p_strNombre) const
{
    const QString n = codigo(p_strNombre);
    ColeccionPtr r = m_marcas->contains(n) ? colDe(m_marcas->item(n)) : nullptr;
    if (!r) {
        plano(platform::textIn(QStringLiteral("No se encuentra la marca '%1' en la página '%2'."),
                               QStringLiteral("Ez da '%1' marka aurkitu '%2' orrialdean."))
                  .arg(n, strCodigo));
        return QString();
    }
    return r->item(QStringLiteral("VALOR")).toString();
}

void clsPaginaImpresion::strMarca(const QString& p_strNombre, const QString& valor)
{
    const QString n = codigo(p_strNombre);
    ColeccionPtr r = m_marcas->contains(n) ? colDe(m_marcas->item(n)) : nullptr;
    if (!r) {
        plano(platform::textIn(QStringLiteral("No se encuentra la marca '%1' en la página '%2'."),
                               QStringLiteral("Ez da '%1' marka aurkitu '%2' orrialdean."))
                  .arg(n, strCodigo));
        return;
    }
    r->remove(QStringLiteral("VALOR"));
    r->add(valor, QStringLiteral("VALOR"));
}

bool clsPaginaImpresion::booCargarListas(platform::sql::Database& dtb, const clsDocumentoImpresion& documento,
                                         const QString& tablaListas, const QString& tablaCampos,
                                         const QString& tablaPartidas)
{
    StepTrap trap{QString()};
    m_listas = std::make_shared<ColListas>();
    const QString t = identificadorSQL(tablaListas);
    ColeccionPtr filas = BFG_BAS::colConsultaDAO(
        dtb,
        QStringLiteral("SELECT * FROM %1 WHERE ID_DOCUMENTO = ? AND ID_PAGINA = ? "
                       "UNION SELECT * FROM %1 WHERE ID_DOCUMENTO = ? AND ID_PAGINA_ADICIONAL = ? "
                       "AND (CONTADOR IS NULL OR CONTADOR = 0)")
            .arg(t),
        0, QString(), false, false, false, {documento.strCodigo, strCodigo, documento.strCodigo, strCodigo});
    if (!filas) {
        info(platform::textIn(QStringLiteral("Error al cargar la información de impresión de listas de la tabla '%1'."),
                              QStringLiteral("Errorea '%1' taulako zerrenden inprimaketa-informazioa kargatzean."))
                 .arg(tablaListas));
        return false;
    }
    bool fallo = false;
    for (const auto& f : *filas) {
        if (fallo) break;
        auto l = std::make_shared<clsListaImpresion>();
        if (!l->booCargar(*this, colDe(f.value), dtb, tablaCampos, tablaPartidas)) {
            fallo = true;
            continue;
        }
        trap.step([&] {
            if (!m_listas->add(l, QStringLiteral("K_") + l->strID_Lista))
                throw common::RunTimeError(common::rterr::DuplicateKey);
        });
    }
    return !fallo && !trap.failed();
}

std::shared_ptr<clsListaImpresion> clsPaginaImpresion::objListaImpresion(const QString& p_strCodigo)
{
    StepTrap trap{QString()};
    std::shared_ptr<clsListaImpresion> l;
    if (!trap.step([&] { l = m_listas->item(QStringLiteral("K_") + codigo(p_strCodigo)); })) {
        info(platform::textIn(QStringLiteral("No se encuentra la lista de impresión '%1' en la página '%2'."),
                              QStringLiteral("Ez da '%1' inprimaketa-zerrenda aurkitu '%2' orrialdean."))
                 .arg(p_strCodigo, strCodigo));
        return nullptr;
    }
    return l;
}

ColCamposPtr clsPaginaImpresion::colCampos(ClsProcesadorImpresion& pi)
{
    if (m_campos) return m_campos;
    StepTrap trap{QString()};
    bool fallo = false;
    auto cache = std::make_shared<ColCampos>();
    trap.step([&] {
        if (!pi.objDtb()) throw common::RunTimeError(91);
        ColeccionPtr filas = BFG_BAS::colConsultaDAO(
            *pi.objDtb(),
            QStringLiteral("SELECT C.PX, C.PY, C.CONTADORPARTIDA, C.NUM, C.TIPO, C.ALINEACION, C.VITAL, C.TABLA, C.TAG, "
                           "C.LST_ID, C.LST_VITAL, C.LST_TIPO, C.LST_FTO_COMUN, P.PARTIDA AS PARTIDA_NUMERO, "
                           "P.TIPO AS PARTIDA_TIPO FROM %1 AS C INNER JOIN %2 AS P ON C.CONTADORPARTIDA = P.CONTADOR "
                           "WHERE C.ID_PAGINA = ? ORDER BY C.PY, C.PX")
                .arg(identificadorSQL(pi.strTablaImpresosCampos()), identificadorSQL(pi.strTablaPartidasMaestro())),
            0, QString(), false, false, false, {strCodigo});
        if (!filas) {
            fallo = true;
            return;
        }
        for (const auto& f : *filas) {
            auto c = std::make_shared<clsCampoImpresion>();
            if (!c->booAsignarPropiedades(colDe(f.value), false, strCodigo)) {
                fallo = true;
                return;
            }
            if (!c->booListaNueva()) cache->add(c);
        }
        // Fields come top to bottom: several of one box are its lines.
        QHash<int32_t, QList<clsCampoImpresion*>> cajas;
        for (auto& c : *cache)
            if (!c.value->booTabla) cajas[c.value->lngContador] << c.value.get();
        for (const auto& lineas : std::as_const(cajas)) {
            if (lineas.size() < 2) continue;
            QList<int32_t> longitudes;
            for (const clsCampoImpresion* l : lineas)
                longitudes << l->lngLongitud;
            for (qsizetype i = 0; i < lineas.size(); ++i) {
                lineas[i]->colLineasCaja = longitudes;
                lineas[i]->lngLineaCaja = int32_t(i);
            }
        }
    });
    if (fallo || trap.failed()) return nullptr;
    m_campos = cache;
    return m_campos;
}

QString clsPaginaImpresion::strPropiedadesGrid() const
{
    return QStringLiteral("%1\t%2\t%3\t%4\t%5")
        .arg(strCodigo, strDescripcion, strFichero, booVital ? QStringLiteral("S") : QStringLiteral("N"), strTag);
}

QString clsPaginaImpresion::strPropiedadesCampos(ClsProcesadorImpresion& pi, int32_t n)
{
    try {
        ColCamposPtr c = colCampos(pi);
        if (!c || !c->findAt(n)) return QString();
        return c->item(n)->strPropiedadesGrid();
    } catch (...) {
        return QString();
    }
}

QString clsPaginaImpresion::strRutaPreimpreso(const ClsProcesadorImpresion& pi) const
{
    return BFG_FIC::strComponerRuta(pi.strCarpetaWMF(), strFichero);
}

// --- Printing ----------------------------------------------------------------

void clsPaginaImpresion::ImprimirPag(ClsProcesadorImpresion& pi, const ColeccionPtr& datos, bool siempre,
                                     const ColeccionPtr& listas, bool* impresa)
{
    StepTrap trap(platform::textIn(QStringLiteral("Imprimir Pagina"), QStringLiteral("Orrialdea inprimatu")));
    if (impresa) *impresa = false;
    bool imprimir = false, conDatos = false;
    for (const auto& e : *m_listas) {
        const clsListaImpresion& l = *e.value;
        if (!l.booNuevaVersion()) continue;
        ColeccionPtr d;
        if (!trap.step([&] {
                if (!listas) throw common::RunTimeError(91);
                d = colDe(listas->item(l.strID_Lista));
                if (!d) throw common::RunTimeError(common::rterr::TypeMismatch);
            })) {
            info(platform::textIn(
                     QStringLiteral("Página: %1\r\nLista: %2\r\nError: No se encuentran los datos de impresión."),
                     QStringLiteral("Orrialdea: %1\r\nZerrenda: %2\r\nErrorea: ez dira inprimaketa-datuak aurkitu."))
                     .arg(strCodigo, l.strID_Lista));
            break;
        }
        trap.step([&] {
            if (l.strSublista_Tipo == QLatin1String("SIMPLE")) {
                if (colItem(d, QStringLiteral("DATOS"))->count() > 0) conDatos = true;
            } else if (l.strSublista_Tipo == QLatin1String("DETALLE")) {
                if (d->count() > 0 && colItem(colItem(d, 1), QStringLiteral("DATOS"))->count() > 0) conDatos = true;
            }
        });
        if (trap.failed()) break;
    }
    if (trap.failed()) return;
    if (siempre || booVital || conDatos) {
        imprimir = true;
    } else {
        ColCamposPtr campos = colCampos(pi);
        if (!campos) {
            trap.step([] { throw common::RunTimeError(91); });
            return;
        }
        for (auto& c : *campos) {
            if (c.value->booVital() && !c.value->strValor(datos, &pi).trimmed().isEmpty()) {
                imprimir = true;
                break;
            }
        }
    }
    if (imprimir) {
        if (impresa) *impresa = true;
        DibujarPagina(pi, datos, listas);
    }
}

void clsPaginaImpresion::DibujarPagina(ClsProcesadorImpresion& pi, const ColeccionPtr& datos, const ColeccionPtr& listas)
{
    StepTrap trap(platform::textIn(QStringLiteral("Imprimir Página"), QStringLiteral("Orrialdea inprimatu")));
    trap.step([&] { pi.EstablecerOrientacion(lngOrientacion()); });
    ImprimirPreImpreso(pi);
    ColCamposPtr campos = colCampos(pi);
    trap.step([&] {
        if (!campos) throw common::RunTimeError(91);
        for (auto& c : *campos)
            c.value->ImprimirCampo(pi, datos, lngNumBarra);
    });
    for (const auto& e : *m_listas) {
        clsListaImpresion& l = *e.value;
        if (!l.booNuevaVersion()) continue;
        ColeccionPtr d;
        if (!trap.step([&] {
                if (!listas) throw common::RunTimeError(91);
                d = colDe(listas->item(l.strID_Lista));
                if (!d) throw common::RunTimeError(common::rterr::TypeMismatch);
            })) {
            info(platform::textIn(
                     QStringLiteral("No se encuentran los datos de impresión de la lista '%1' de la página '%2'."),
                     QStringLiteral("Ez dira '%2' orrialdeko '%1' zerrendaren inprimaketa-datuak aurkitu."))
                     .arg(l.strID_Lista, strCodigo));
            continue;
        }
        l.booImprimir(pi, d, true);
    }
    B_SALIDA::NuevaPaginaSalida(pi);
}

void clsPaginaImpresion::ImprimirListado(ClsProcesadorImpresion& pi, const ColeccionPtr& datos,
                                         const ColeccionPtr& lineas, int32_t max, int32_t salto)
{
    StepTrap trap(platform::textIn(QStringLiteral("Imprimir listado"), QStringLiteral("Zerrenda inprimatu")));
    bool imprimir = booVital;
    if (!imprimir) {
        ColCamposPtr campos = colCampos(pi);
        if (!campos) {
            trap.step([] { throw common::RunTimeError(91); });
            imprimir = true;
        } else {
            for (auto& c : *campos) {
                bool vital = false;
                if (!trap.step([&] { vital = c.value->booVital() && !c.value->strValor(datos, &pi).trimmed().isEmpty(); }))
                    vital = true;
                if (vital) {
                    imprimir = true;
                    break;
                }
            }
        }
    }
    if (imprimir) DibujarPaginaListado(pi, datos, lineas, max, salto);
}

void clsPaginaImpresion::DibujarPaginaListado(ClsProcesadorImpresion& pi, const ColeccionPtr& datos,
                                              const ColeccionPtr& lineas, int32_t max, int32_t salto)
{
    StepTrap trap(
        platform::textIn(QStringLiteral("Imprimir Página Listado"), QStringLiteral("Zerrendaren orrialdea inprimatu")));
    ImprimirPreImpreso(pi);
    ColCamposPtr campos = colCampos(pi);
    trap.step([&] {
        if (!campos) throw common::RunTimeError(91);
        for (auto& c : *campos)
            if (!c.value->booTabla) c.value->ImprimirCampo(pi, datos, lngNumBarra);
    });
    trap.step([&] {
        if (!lineas || !campos) return;
        const int32_t n = std::min<int32_t>(max, lineas->count());
        for (int32_t i = 1; i <= n && lineas->count() > 0; ++i) {
            ColeccionPtr linea = colItem(lineas, 1);
            for (auto& c : *campos)
                if (c.value->booTabla) c.value->ImprimirCampoListado(pi, linea, i, lngNumBarra, salto);
            lineas->remove(1);
        }
    });
}

void clsPaginaImpresion::ImprimirAnexo(ClsProcesadorImpresion& pi, const ColeccionPtr& datos)
{
    StepTrap trap(platform::textIn(QStringLiteral("Imprimir Anexo"), QStringLiteral("Eranskina inprimatu")));
    ImprimirPreImpreso(pi);
    trap.step([&] {
        while (datos && datos->count() > 0) {
            clsCampoImpresion campo;
            campo.ImprimirAnexo(pi, colItem(datos, 1), lngNumBarra);
            datos->remove(1);
        }
    });
}

void clsPaginaImpresion::ImprimirPaginaPrueba(ClsProcesadorImpresion& pi)
{
    try {
        ImprimirPreImpreso(pi);
        ColCamposPtr campos = colCampos(pi);
        if (campos)
            for (auto& c : *campos) c.value->ImprimirCampoPrueba(pi);
    } catch (...) {
    }
}

void clsPaginaImpresion::ImprimirPreImpreso(ClsProcesadorImpresion& pi)
{
    StepTrap trap(platform::textIn(QStringLiteral("Imprimir Preimpreso"), QStringLiteral("Inprimakia inprimatu")));
    trap.step([&] {
        const QString ruta = strRutaPreimpreso(pi);
        if (pi.lngModoSalida() == 1 && pi.objProcesadorDOC()) {
            pi.objProcesadorDOC()->booCargarPreimpreso(ruta, strNumHoja, strDescripcion, strOrientacion, strEspecial,
                                                       strCodigo, strIdPagFtoComun);
        } else if (pi.lngModoSalida() == 2) {
            bool error = false;
            B_PRINTER::Impresora_ImprimirPreimpreso(ruta, error);
            if (pi.booDesarrollo())
                B_IMPRESION_FICHERO::ImprimirMarcarEjemplarNoValido(pi, pi.picEjemplarNoValidoDesarrollo(), nullptr);
        }
    });
}

} // namespace printengine
