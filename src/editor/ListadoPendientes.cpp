#include "editor/ListadoPendientes.h"

#include "core/Regional.h"
#include "data/EntradasRecuperacion.h"
#include "editor/RecuperacionEditor.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace editor
{

namespace
{

namespace R = data::Recuperacion;

QString motivoFila(const QString &carpeta, const R::CopiaEntrada &e,
                   const QHash<QString, R::EntradaGuardada> &guardadas,
                   const QHash<QString, int> &textosPorBase)
{
    const RecuperacionEditor &recuperacion = RecuperacionEditor::instancia();
    if (recuperacion.deOtraVentana(nullptr, e.base))
        return QStringLiteral("abierto en otra ventana");
    if (recuperacion.deOtroPrograma(carpeta, e.base))
        return QStringLiteral("abierto en otro Clinara");
    if (const auto g = guardadas.constFind(e.identidad); g != guardadas.cend())
        return QString("ya se guardó: No. %1").arg(g->noDocumento);
    // Two files of one name look alike in the list and may hold other
    // typing: the row says so, and the other may be among the automatic ones.
    if (textosPorBase.value(e.base) > 1)
        return QStringLiteral("otra copia con su nombre");
    if (recuperacion.sinLugar(carpeta + e.nombre))
        return QStringLiteral("sin lugar");
    if (e.identidad.isEmpty())
        return QStringLiteral("versión anterior");
    return QString();
}

// The rows of one listing (pending or automatic) of entries read once.
void agregarFilas(ListadoPendientes &l, const QString &carpeta, const R::EntradasUsuario &entradas,
                  const QHash<QString, R::EntradaGuardada> &guardadas,
                  const QHash<QString, int> &textosPorBase, bool automaticos, const QString &filtro)
{
    const R::Clase clase = automaticos ? R::Clase::Automatica : R::Clase::Pendiente;
    QVector<FilaPendiente> filas;
    for (const R::CopiaIlegible &c : entradas.ilegibles) {
        // Its account and patient are unknown: no patient's listing has it.
        if (c.clase != clase || !filtro.isEmpty())
            continue;
        FilaPendiente f;
        f.archivo = c.info.fileName();
        f.modificado = c.info.lastModified();
        f.guardado = core::Format(f.modificado);
        f.ilegible = c.motivo;
        f.titulo = kDocumentoIlegible;
        f.paciente = f.archivo;
        filas.append(f);
    }
    for (const R::CopiaEntrada &c : entradas.copias) {
        if (c.pendiente() == automaticos || (!filtro.isEmpty() && c.cabecera.noHistoria != filtro))
            continue;
        FilaPendiente f;
        f.archivo = c.nombre;
        f.modificado = c.modificado;
        f.guardado = core::Format(f.modificado);
        f.titulo = c.cabecera.titulo;
        f.noHistoria = c.cabecera.noHistoria;
        f.paciente = c.cabecera.paciente;
        f.estructura = c.cabecera.estructura;
        f.motivo = motivoFila(carpeta, c, guardadas, textosPorBase);
        filas.append(f);
    }
    std::stable_sort(
        filas.begin(), filas.end(),
        [](const FilaPendiente &a, const FilaPendiente &b) { return a.archivo < b.archivo; });
    l.filas << filas;
}

// The pending rows, the automatic ones or both (pending first), from one
// reading of the folder and one question to the store.
ListadoPendientes listar(const QString &carpeta, const QString &usuario, bool pendientes,
                         bool automaticos, const QString &filtroPendientes,
                         const QString &filtroAutomaticos, const QString &almacen)
{
    ListadoPendientes l;
    const R::EntradasUsuario entradas = R::entradasDe(carpeta, usuario);
    for (const R::CopiaIlegible &c : entradas.ilegibles)
        l.ilegibles << c.info.fileName() + ": " + c.motivo;
    QStringList identidades;
    // The text files of a name, read or not.
    QHash<QString, int> textosPorBase;
    for (const R::CopiaEntrada &c : entradas.copias) {
        identidades << c.identidad;
        ++textosPorBase[c.base];
    }
    for (const R::CopiaIlegible &c : entradas.ilegibles)
        ++textosPorBase[R::clasificar(c.info.fileName()).base];
    // A store that cannot be asked names no entry stored: the take-up asks
    // again.
    const QHash<QString, R::EntradaGuardada> guardadas = R::entradasGuardadas(almacen, identidades);
    if (pendientes)
        agregarFilas(l, carpeta, entradas, guardadas, textosPorBase, false, filtroPendientes);
    if (automaticos)
        agregarFilas(l, carpeta, entradas, guardadas, textosPorBase, true, filtroAutomaticos);
    return l;
}

} // namespace

ListadoPendientes listarPendientes(const QString &carpeta, bool automaticos, const QString &usuario,
                                   const QString &filtro, const QString &almacen)
{
    return listar(carpeta, usuario, !automaticos, automaticos, filtro, filtro, almacen);
}

ListadoPendientes listarPendientesYAutomaticos(const QString &carpeta, const QString &usuario,
                                               const QString &filtroPendientes,
                                               const QString &filtroAutomaticos,
                                               const QString &almacen)
{
    return listar(carpeta, usuario, true, true, filtroPendientes, filtroAutomaticos, almacen);
}

} // namespace editor
