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
        l.filas.append(f);
    }
    std::stable_sort(
        l.filas.begin(), l.filas.end(),
        [](const FilaPendiente &a, const FilaPendiente &b) { return a.archivo < b.archivo; });
    marcarMasRecientes(l.filas);
    return l;
}

void marcarMasRecientes(QVector<FilaPendiente> &filas)
{
    QHash<QString, QVector<int>> porEntrada;
    QStringList orden;
    for (int i = 0; i < filas.size(); ++i) {
        const FilaPendiente &f = filas.at(i);
        filas[i].masReciente = false;
        const QString clave =
            QStringList{f.estructura, f.titulo, f.noHistoria, f.paciente}.join('\n');
        if (!porEntrada.contains(clave))
            orden << clave;
        porEntrada[clave] << i;
    }
    const QVector<FilaPendiente> antes = filas;
    for (const QString &clave : std::as_const(orden)) {
        const QVector<int> &lugares = porEntrada.value(clave);
        if (lugares.size() < 2)
            continue;
        QVector<int> copias = lugares;
        // Newest first; rows of one moment keep their order.
        std::stable_sort(copias.begin(), copias.end(), [&antes](int a, int b) {
            return antes.at(a).modificado > antes.at(b).modificado;
        });
        for (int k = 0; k < lugares.size(); ++k)
            filas[lugares.at(k)] = antes.at(copias.at(k));
        // Two written at once: neither is the newer.
        filas[lugares.first()].masReciente =
            antes.at(copias.at(0)).modificado > antes.at(copias.at(1)).modificado;
    }
}

} // namespace editor
