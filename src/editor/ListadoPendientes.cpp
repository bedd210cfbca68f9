#include "editor/ListadoPendientes.h"

#include "core/Regional.h"
#include "data/EntradasRecuperacion.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace editor
{

ListadoPendientes listarPendientes(const QString &carpeta, bool automaticos, const QString &usuario,
                                   const QString &filtro, const QString &almacen)
{
    namespace R = data::Recuperacion;
    ListadoPendientes l;
    const R::EntradasUsuario entradas = R::entradasDe(carpeta, usuario);
    const R::Clase clase = automaticos ? R::Clase::Automatica : R::Clase::Pendiente;
    for (const R::CopiaIlegible &c : entradas.ilegibles) {
        l.ilegibles << c.info.fileName() + ": " + c.motivo;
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
        l.filas.append(f);
    }
    QStringList identidades;
    for (const R::EntradaRecuperacion &e : entradas.entradas)
        identidades << e.identidades();
    // A store that cannot be asked hides nothing: the take-up and the store
    // ask again.
    const QHash<QString, R::EntradaGuardada> guardadas = R::entradasGuardadas(almacen, identidades);
    for (const R::EntradaRecuperacion &e : entradas.entradas) {
        const R::CopiaEntrada &c = e.ultima();
        if (e.pendiente() == automaticos || R::guardadaEn(guardadas, e) ||
            (!filtro.isEmpty() && c.cabecera.noHistoria != filtro))
            continue;
        FilaPendiente f;
        f.archivo = c.nombre;
        f.modificado = c.modificado;
        f.guardado = core::Format(f.modificado);
        f.titulo = c.cabecera.titulo;
        f.noHistoria = c.cabecera.noHistoria;
        f.paciente = c.cabecera.paciente;
        f.estructura = c.cabecera.estructura;
        f.apartada = e.apartada();
        l.filas.append(f);
    }
    std::stable_sort(
        l.filas.begin(), l.filas.end(),
        [](const FilaPendiente &a, const FilaPendiente &b) { return a.archivo < b.archivo; });
    return l;
}

} // namespace editor
