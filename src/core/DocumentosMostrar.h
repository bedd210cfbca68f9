#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace core
{

// The documents-to-show preference (`KXpreferenciaDCMostrar`): a mode word,
// then title and default-template pairs, all joined by ';' with no escaping.
// "Todos" offers every active structure and the pairs only carry templates;
// any other word offers just the titles the pairs name, in their order.
namespace DocumentosMostrar
{

inline constexpr const char *kTodos = "Todos";
inline constexpr const char *kEspecificos = "Específicos";

struct Par {
    QString titulo;
    QString plantilla; // "" for none
};

struct Preferencia {
    QString modo;
    QVector<Par> pares;

    bool todos() const { return modo == QLatin1String(kTodos); }
};

// An active structure as the store lists it (in title order).
struct Estructura {
    QString documento;
    QString titulo;
};

// One row of the options window's documents list.
struct Documento {
    QString documento;
    QString titulo;
    QString plantilla;
    bool marcado = false;
};

// The parts of a stored value, already split at ';' or not; a pair cut short
// reads as one without a template.
Preferencia leer(const QStringList &partes);
Preferencia leer(const QString &valor);

// What the new-document menus offer: each structure with its template, in the
// preference's order ("Todos": title order). Pairs naming no active structure
// are skipped.
QVector<Documento> ofrecidos(const Preferencia &p, const QVector<Estructura> &activas);

// The options window's list: "Todos" keeps title order, every row ticked and
// given its pair's template; otherwise the named structures come first in
// pair order, ticked, then the rest in title order, unticked and without one.
QVector<Documento> colocar(const Preferencia &p, const QVector<Estructura> &activas);

// The stored value of a list: the mode word, then ";title;template" for each
// row taken ("Todos": rows with a template; otherwise ticked rows).
QString componer(const QString &modo, const QVector<Documento> &lista);

// The first title among the rows taken that the format cannot carry (it holds
// ';'); "" when every one can be stored.
QString tituloNoGuardable(const QString &modo, const QVector<Documento> &lista);

} // namespace DocumentosMostrar
} // namespace core
