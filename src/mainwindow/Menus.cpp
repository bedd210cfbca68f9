#include "mainwindow/Menus.h"

#include <QStringList>

void Desplegables::alCerrar(int codigo, std::function<void()> accion)
{
    m_cierres.insert(codigo, std::move(accion));
}

void Desplegables::cerrar()
{
    const int codigo = m_codigo;
    // The code is cleared first so that a closing action that opens or closes
    // something else sees a consistent state.
    m_codigo = Ninguno;
    const auto it = m_cierres.constFind(codigo);
    if (it != m_cierres.constEnd() && *it)
        (*it)();
}

bool Desplegables::alternar(int codigo, const std::function<bool()> &visible,
                            const std::function<void(bool)> &mostrar, bool cerrarOtros)
{
    const bool estaba = visible();
    if (cerrarOtros && m_codigo != Ninguno)
        cerrar();
    const bool ahora = !estaba;
    mostrar(ahora);
    m_codigo = ahora ? codigo : Ninguno;
    return ahora;
}

namespace
{
const QChar kSeparador(0x00B6); // ¶
}

QString ItemPlantilla::tag() const
{
    return documento + kSeparador + plantilla;
}

ItemPlantilla ItemPlantilla::desdeTag(const QString &titulo, const QString &tag)
{
    const QStringList partes = tag.split(kSeparador);
    ItemPlantilla item;
    item.titulo = titulo;
    item.documento = partes.value(0);
    item.plantilla = partes.value(1);
    return item;
}

namespace MenuPlantillas
{

QVector<ItemPlantilla> leer(const QString &lista)
{
    QVector<ItemPlantilla> items;
    const QStringList e = lista.split(kSeparador);
    if (e.size() - 1 <= 0)
        return items; // empty list, or a text without separator
    for (int i = 0; i + 2 < e.size(); i += 3)
        items.append({e.at(i), e.at(i + 1), e.at(i + 2)});
    return items;
}

double altoMarco(int items)
{
    return items > 0 ? items * 540.0 + 90.0 : 0.0;
}

QRectF item(int i)
{
    return QRectF(15, 15 + i * 540.0, 3720, 540);
}

double altoVisible(int items, double arriba, double altoVentana)
{
    const double alto = altoMarco(items);
    const double libre = altoVentana - arriba;
    return libre > 0 && alto > libre ? libre : alto;
}

} // namespace MenuPlantillas
