#include "printengine/clsListaImpresion.h"

#include "common/BFG_BAS.h"
#include "common/RunTimeError.h"
#include "platform/TextLanguage.h"
#include "printengine/clsCampoImpresion.h"
#include "printengine/clsPaginaImpresion.h"

#include <limits>

namespace printengine {

using common::StepTrap;

QString identificadorSQL(const QString& nombre)
{
    QString n = nombre;
    return u'"' + n.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

namespace {
void info(const QString& texto)
{
    common::msgBoxUntitled(texto, platform::MsgButtons::Ok, platform::MsgIcon::Information);
}
void plano(const QString& texto)
{
    common::msgBoxUntitled(texto, platform::MsgButtons::Ok, platform::MsgIcon::None);
}
} // namespace

int32_t clsListaImpresion::lngCapacidad() const
{
    const int64_t c = int64_t(lngSublista_Numero + int64_t(1)) * lngLineas;
    if (c > std::numeric_limits<int32_t>::max() || c < std::numeric_limits<int32_t>::min()) return 0;
    return int32_t(c);
}

ColCamposPtr clsListaImpresion::colCampos() const
{
    if (!m_colCampos)
        info(platform::textIn(
                 QStringLiteral("No se ha cargado la colección de campos de la lista '%1' de la página '%2'."),
                 QStringLiteral("Ez da '%2' orrialdeko '%1' zerrendaren eremu-bilduma kargatu."))
                 .arg(strID_Lista, strID_Pagina));
    return m_colCampos;
}

bool clsListaImpresion::booCargar(const clsPaginaImpresion& pagina, const ColeccionPtr& fila,
                                  platform::sql::Database& dtb, const QString& tablaCampos, const QString& tablaPartidas)
{
    StepTrap trap{QString()};
    m_colCampos = nullptr;
    auto txt = [&](const char* k) { return strItem(fila, QString::fromLatin1(k)); };
    trap.step([&] {
        strID_Documento = codigo(pagina.strDocumento);
        strID_Pagina = codigo(pagina.strCodigo);
    });
    trap.step([&] {
        strID_Lista = codigo(txt("ID_LISTA"));
        strID_PaginaDefinicion = codigo(txt("ID_PAGINA"));
    });
    trap.step([&] {
        lngContador = lngNumero(txt("CONTADOR"));
        lngLineas = lngNumero(txt("NUM_LINEAS"));
        lngSalto = lngNumero(txt("SALTO"));
    });
    trap.step([&] { strOrientacion = codigo(txt("ORIENTACION")) == QLatin1String("C") ? QStringLiteral("C") : QStringLiteral("F"); });
    trap.step([&] {
        strID_PaginaAnexo = codigo(txt("ID_PAGINA_ADICIONAL"));
        if (strID_PaginaAnexo.contains(QStringLiteral("NULL:")) || strID_PaginaAnexo == strID_Pagina) strID_PaginaAnexo.clear();
    });
    trap.step([&] {
        lngAdi_Px = lngNumero(txt("ADI_PX"));
        lngAdi_Py = lngNumero(txt("ADI_PY"));
        lngAdi_NumLineas = lngNumero(txt("ADI_NUM_LINEAS"));
    });
    trap.step([&] {
        if (booExterna()) lngLineas = lngAdi_NumLineas;
    });
    trap.step([&] {
        lngSublista_Numero = lngNumero(txt("SUBL_NUMERO"));
        lngSublista_Salto = lngNumero(txt("SUBL_SALTO"));
        strSublista_Tipo = codigo(txt("SUBL_TIPO"));
    });
    trap.step([&] {
        if (strSublista_Tipo != QLatin1String("DETALLE") && strSublista_Tipo != QLatin1String("SIMPLE"))
            plano(platform::textIn(QStringLiteral("Error al cargar el subtipo de lista: '%1'."),
                                   QStringLiteral("Errorea zerrendaren azpimota kargatzean: '%1'."))
                      .arg(strSublista_Tipo));
        else if (booExterna())
            strSublista_Tipo = QStringLiteral("SIMPLE");
    });
    trap.step([&] { strCampoLibre = codigo(txt("CAMPO_LIBRE")); });
    if (!trap.failed() && !booCargarCampos(dtb, tablaCampos, tablaPartidas)) return false;
    return !trap.failed();
}

bool clsListaImpresion::booCargarCampos(platform::sql::Database& dtb, const QString& tablaCampos,
                                        const QString& tablaPartidas)
{
    StepTrap trap{QString()};
    bool fallo = false;
    trap.step([&] {
        m_colCampos = std::make_shared<ColCampos>();
        const QString tc = identificadorSQL(tablaCampos), tp = identificadorSQL(tablaPartidas);
        const QString sinCampos =
            platform::textIn(QStringLiteral("La tabla '%1' de la página '%2' no tiene campos asociados."),
                             QStringLiteral("'%2' orrialdeko '%1' taulak ez du eremurik lotuta."))
                .arg(strID_Lista, strID_PaginaDefinicion);
        auto cargar = [&](const ColeccionPtr& filas, bool filtrarDetalle) {
            for (const auto& f : *filas) {
                ColeccionPtr r = colDe(f.value);
                if (filtrarDetalle && codigo(r->item(QStringLiteral("LST_TIPO")).toString()) != QLatin1String("DETALLE"))
                    continue;
                auto c = std::make_shared<clsCampoImpresion>();
                if (c->booAsignarPropiedades(r, false, QString())) m_colCampos->add(c);
            }
        };
        if (booNuevaVersion()) {
            const QString orden = strOrientacion == QLatin1String("C") ? QStringLiteral("PY") : QStringLiteral("PX");
            ColeccionPtr filas = BFG_BAS::colConsultaDAO(
                dtb,
                QStringLiteral("SELECT C.*, P.PARTIDA AS PARTIDA_NUMERO, P.TIPO AS PARTIDA_TIPO FROM %1 AS C "
                               "INNER JOIN %2 AS P ON C.CONTADORPARTIDA = P.CONTADOR "
                               "WHERE C.LST_ID = ? AND C.ID_DOCUMENTO = ? AND C.ID_PAGINA = ? ORDER BY C.%3")
                    .arg(tc, tp, orden),
                0, QString(), false, false, false, {strID_Lista, strID_Documento, strID_PaginaDefinicion});
            if (!filas) {
                info(sinCampos);
                fallo = true;
                return;
            }
            cargar(filas, booExterna());
            if (booExterna() && m_colCampos->count() > 0) {
                auto& primero = m_colCampos->item(1);
                const int32_t dx = lngAdi_Px - primero->lngPx, dy = lngAdi_Py - primero->lngPy;
                for (auto& e : *m_colCampos) {
                    e.value->lngPx += dx;
                    e.value->lngPy += dy;
                }
            }
        } else {
            ColeccionPtr guia = BFG_BAS::colConsultaDAO(
                dtb,
                QStringLiteral("SELECT PY FROM %1 WHERE CONTADORPARTIDA = ? AND ID_DOCUMENTO = ? AND ID_PAGINA = ? "
                               "AND TABLA = 'S'")
                    .arg(tc),
                0, QString(), false, false, false, {lngContador, strID_Documento, strID_Pagina});
            if (!guia) {
                info(platform::textIn(
                         QStringLiteral("La tabla '%1' de la página '%2': No se pudo recuperar el campo guía."),
                         QStringLiteral("'%2' orrialdeko '%1' taula: ezin izan da eremu gidaria berreskuratu."))
                         .arg(strID_Lista, strID_PaginaDefinicion));
                fallo = true;
                return;
            }
            if (guia->count() != 1) {
                info(platform::textIn(
                         QStringLiteral(
                             "La tabla '%1' de la página '%2': Hay varios campos tipo tabla con el mismo contador: %3"),
                         QStringLiteral(
                             "'%2' orrialdeko '%1' taula: taula motako hainbat eremuk kontagailu bera dute: %3"))
                         .arg(strID_Lista, strID_PaginaDefinicion)
                         .arg(lngContador));
                fallo = true;
                return;
            }
            const QString py = colDe(guia->item(1))->item(QStringLiteral("PY")).toString();
            // The line's fields are read with their boxes, as every field is.
            ColeccionPtr filas = BFG_BAS::colConsultaDAO(
                dtb,
                QStringLiteral("SELECT C.*, P.PARTIDA AS PARTIDA_NUMERO, P.TIPO AS PARTIDA_TIPO FROM %1 AS C "
                               "INNER JOIN %2 AS P ON C.CONTADORPARTIDA = P.CONTADOR "
                               "WHERE C.ID_DOCUMENTO = ? AND C.ID_PAGINA = ? AND C.PY = ? AND C.TABLA = 'S' ORDER BY C.PX")
                    .arg(tc, tp),
                0, QString(), false, false, false, {strID_Documento, strID_Pagina, py});
            if (!filas) {
                info(platform::textIn(
                         QStringLiteral("No se pudo recuperar los campos de la tabla '%1' de la página '%2'."),
                         QStringLiteral("Ezin izan dira '%2' orrialdeko '%1' taulako eremuak berreskuratu."))
                         .arg(strID_Lista, strID_PaginaDefinicion));
                fallo = true;
                return;
            }
            cargar(filas, false);
        }
        if (m_colCampos->count() == 0) {
            info(sinCampos);
            fallo = true;
        }
    });
    return !fallo && !trap.failed();
}

bool clsListaImpresion::booComprobarParametros(const ColeccionPtr& datos)
{
    bool fallo = false;
    auto tiene = [&](const ColeccionPtr& c, const char* k) {
        try {
            return colItem(c, QString::fromLatin1(k)) != nullptr;
        } catch (...) {
            fallo = true;
            return false;
        }
    };
    if (strSublista_Tipo == QLatin1String("DETALLE")) {
        if (!datos) return true;
        int n = 0;
        for (const auto& e : *datos) {
            ++n;
            ColeccionPtr s = colDe(e.value);
            if (!tiene(s, "DATOS")) {
                info(platform::textIn(
                         QStringLiteral("No se pasó la colección 'DATOS' en la sublista '%1'para imprimir la "
                                        "Lista '%2' de la página '%3'."),
                         QStringLiteral("Ez da 'DATOS' bilduma eman '%1' azpizerrendan, '%3' orrialdeko "
                                        "'%2' zerrenda inprimatzeko."))
                         .arg(n)
                         .arg(strID_Lista, strID_Pagina));
                fallo = true;
            }
            if (!tiene(s, "TOTALES")) {
                info(platform::textIn(
                         QStringLiteral("No se pasó la colección 'TOTALES' en la sublista '%1'para imprimir "
                                        "la Lista '%2' de la página '%3'."),
                         QStringLiteral("Ez da 'TOTALES' bilduma eman '%1' azpizerrendan, '%3' orrialdeko "
                                        "'%2' zerrenda inprimatzeko."))
                         .arg(n)
                         .arg(strID_Lista, strID_Pagina));
                fallo = true;
            }
            if (fallo) break;
        }
    } else {
        if (!tiene(datos, "DATOS")) {
            info(platform::textIn(
                     QStringLiteral("No se pasó la colección 'DATOS' para imprimir la Lista '%1' de la página '%2'."),
                     QStringLiteral("Ez da 'DATOS' bilduma eman '%2' orrialdeko '%1' zerrenda inprimatzeko."))
                     .arg(strID_Lista, strID_Pagina));
            fallo = true;
        }
        if (!tiene(datos, "TOTALES")) {
            info(platform::textIn(
                     QStringLiteral("No se pasó la colección 'TOTALES' para imprimir la Lista '%1' de la página '%2'."),
                     QStringLiteral("Ez da 'TOTALES' bilduma eman '%2' orrialdeko '%1' zerrenda inprimatzeko."))
                     .arg(strID_Lista, strID_Pagina));
            fallo = true;
        }
    }
    return !fallo;
}

bool clsListaImpresion::booImprimir(ClsProcesadorImpresion& pi, const ColeccionPtr& datos, bool porContador)
{
    StepTrap trap{QString()};
    bool fallo = !booComprobarParametros(datos);
    auto aviso = [&](int32_t capacidad, int32_t pedidos) {
        info(platform::textIn(QStringLiteral("Página: %1\r\nLista: %2\r\nTamaño (núm.elementos): %3\r\nElementos "
                                             "solicitados para imprimir: %4\r\nAviso: Solo se imprimirán los %3 "
                                             "primeros elementos."),
                              QStringLiteral("Orrialdea: %1\r\nZerrenda: %2\r\nTamaina (elementu kopurua): %3\r\n"
                                             "Inprimatzeko eskatutako elementuak: %4\r\nOharra: lehen %3 elementuak "
                                             "bakarrik inprimatuko dira."))
                 .arg(strID_Pagina, strID_Lista)
                 .arg(capacidad)
                 .arg(pedidos));
    };
    if (!fallo && strSublista_Tipo == QLatin1String("SIMPLE")) {
        trap.step([&] {
            const int32_t n = colItem(datos, QStringLiteral("DATOS"))->count();
            if (n > lngCapacidad()) aviso(lngCapacidad(), n);
        });
    }
    if (fallo || trap.failed()) return false;
    const bool detalle = strSublista_Tipo == QLatin1String("DETALLE");
    for (int32_t s = 0; s <= lngSublista_Numero; ++s) {
        ColeccionPtr elementos, totales;
        bool parar = false;
        trap.step([&] {
            if (detalle) {
                if (datos->count() < s + 1) {
                    parar = true;
                    return;
                }
                ColeccionPtr sub = colItem(datos, s + 1);
                elementos = colItem(sub, QStringLiteral("DATOS"));
                totales = colItem(sub, QStringLiteral("TOTALES"));
                // Lines beyond the sublist's room are reported, never
                // dropped unseen.
                if (elementos->count() > lngLineas) aviso(lngLineas, elementos->count());
            } else {
                elementos = colItem(datos, QStringLiteral("DATOS"));
                totales = colItem(datos, QStringLiteral("TOTALES"));
            }
        });
        if (parar) break;
        if (!elementos) {
            fallo = true;
            continue;
        }
        bool alguno = false;
        for (int32_t e = 1; e <= lngLineas; ++e) {
            const int64_t indice = detalle ? e : int64_t(s) * lngLineas + e;
            if (indice > elementos->count()) break;
            alguno = true;
            ColeccionPtr el;
            trap.step([&] { el = colItem(elementos, int(indice)); });
            if (!booImprimirElementoLista(pi, el, s, e, porContador, QStringLiteral("DETALLE"))) fallo = true;
        }
        if (alguno && !booImprimirElementoLista(pi, totales, s, 0, porContador, QStringLiteral("TOTAL"))) fallo = true;
    }
    return !fallo && !trap.failed();
}

bool clsListaImpresion::booImprimirElementoLista(ClsProcesadorImpresion& pi, const ColeccionPtr& valores,
                                                 int32_t sublista, int32_t elemento, bool porContador,
                                                 const QString& tipoElemento)
{
    StepTrap trap{QString()};
    // Built only for a message: this runs for every line of every list.
    const auto contexto = [&] {
        return platform::textIn(
                   QStringLiteral("Documento: %1\r\nPágina: %2\r\nLista: %3\r\nFila/Columna: %4"),
                   QStringLiteral("Dokumentua: %1\r\nOrrialdea: %2\r\nZerrenda: %3\r\nErrenkada/Zutabea: %4"))
            .arg(strID_Documento, strID_Pagina, strID_Lista)
            .arg(elemento);
    };
    bool fallo = false;
    if (!valores) {
        info(platform::textIn(QStringLiteral("La colección de datos de impresión es nula.\r\n"),
                              QStringLiteral("Inprimaketa-datuen bilduma nulua da.\r\n"))
             + contexto());
        return false;
    }
    if (!m_colCampos) {
        info(platform::textIn(QStringLiteral("La colección de campos de la lista es nula.\r\n"),
                              QStringLiteral("Zerrendaren eremu-bilduma nulua da.\r\n"))
             + contexto());
        return false;
    }
    if (m_colCampos->count() == 0) {
        info(platform::textIn(QStringLiteral("La colección de campos de la lista está vacía.\r\n"),
                              QStringLiteral("Zerrendaren eremu-bilduma hutsik dago.\r\n"))
             + contexto());
        return false;
    }
    int i = 0;
    for (auto& e : *m_colCampos) {
        ++i;
        if (fallo) break;
        clsCampoImpresion& c = *e.value;
        if (c.strLST_Tipo != tipoElemento) continue;
        QString valor;
        if (porContador) {
            const QString clave = strClaveContador(c.lngContador);
            if (!trap.step([&] { valor = strItem(valores, clave); })) {
                info(platform::textIn(QStringLiteral("No se encontró el valor impresión de ...\r\n"),
                                      QStringLiteral("Ez da inprimatzeko balioa aurkitu...\r\n"))
                     + contexto()
                     + platform::textIn(QStringLiteral("\r\nContador: %1"), QStringLiteral("\r\nKontagailua: %1"))
                           .arg(c.lngContador));
                fallo = true;
                break;
            }
        } else if (valores->count() >= i) {
            valor = valores->item(i).toString();
        }
        c.ImprimirCampoListaImpresion(pi, *this, sublista, elemento, valor, lngNumBarra, false, nullptr);
    }
    return !fallo && !trap.failed();
}

} // namespace printengine
