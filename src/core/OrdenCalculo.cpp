/*
 * Orders calculated fields so that each one follows the fields it reads, leaving out those found
 * on a cycle. camposEnCiclo turns formulas into a map from position to positions read,
 * ordenCalculo starts a depth-first walk from each target, and visitar fills the order and the
 * cycle set, sharing marks and path across the starts.
 */
#include "core/OrdenCalculo.h"

#include "core/EvaluadorCalculo.h"

#include <QSet>

#include <algorithm>

namespace core
{

namespace
{

enum class Marca { Nueva, EnCurso, Hecha };

// Depth first: a field goes to the order once everything it reads is there.
// Reaching a field still in progress closes a cycle: every field of it, from
// that one to the top of the path, is set aside.
void visitar(int campo, const QMap<int, QList<int>> &lee, QMap<int, Marca> &marcas,
             QList<int> &camino, QSet<int> &ciclo, QList<int> &orden)
{
    const Marca m = marcas.value(campo, Marca::Nueva);
    if (m == Marca::Hecha)
        return;
    if (m == Marca::EnCurso) {
        // With 0 reading 1 and 1 reading 0, the path is 0, 1 when 0 comes up again: indexOf gives
        // 0 and both are set aside. Entered from 2, the path 2, 0, 1 gives index 1 and spares 2.
        for (int i = camino.indexOf(campo); i < camino.size(); ++i)
            ciclo.insert(camino.at(i));
        return;
    }
    marcas[campo] = Marca::EnCurso;
    camino.append(campo);
    QList<int> leidos = lee.value(campo);
    std::sort(leidos.begin(), leidos.end());
    for (int otro : std::as_const(leidos))
        visitar(otro, lee, marcas, camino, ciclo, orden);
    camino.removeLast();
    marcas[campo] = Marca::Hecha;
    // A field that merely reads one on a cycle still enters the order.
    if (!ciclo.contains(campo))
        orden.append(campo);
}

} // namespace

OrdenCalculo ordenCalculo(const QMap<int, QList<int>> &lee, const QList<int> &objetivos)
{
    QList<int> inicio = objetivos;
    std::sort(inicio.begin(), inicio.end());
    QMap<int, Marca> marcas;
    QList<int> camino;
    QSet<int> ciclo;
    OrdenCalculo r;
    for (int campo : std::as_const(inicio))
        visitar(campo, lee, marcas, camino, ciclo, r.orden);
    r.ciclo = QList<int>(ciclo.begin(), ciclo.end());
    std::sort(r.ciclo.begin(), r.ciclo.end());
    return r;
}

QStringList camposEnCiclo(const QVector<FormulaCampo> &calculados, const QList<int> &desde)
{
    QMap<int, QList<int>> lee;
    for (int i = 0; i < calculados.size(); ++i) {
        QList<int> &leidos = lee[i];
        for (const QString &nombre : EvaluadorCalculo::referencias(calculados.at(i).formula)) {
            // A name that matches no calculated field adds nothing to the map.
            for (int j = 0; j < calculados.size(); ++j) {
                if (calculados.at(j).nombre != nombre)
                    continue;
                if (!leidos.contains(j))
                    leidos << j;
                break;
            }
        }
    }
    QList<int> objetivos = desde;
    if (objetivos.isEmpty())
        for (int i = 0; i < calculados.size(); ++i)
            objetivos << i;
    QStringList nombres;
    for (int i : ordenCalculo(lee, objetivos).ciclo)
        nombres << calculados.at(i).nombre;
    return nombres;
}

} // namespace core
