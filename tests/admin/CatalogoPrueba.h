#pragma once

#include "ui/BotonPlano.h"
#include "ui/Rejilla.h"

#include <QDebug>
#include <QLineEdit>
#include <QStringList>

// Finding the controls of a catalogue window by their object names.
namespace CatalogoPrueba
{

template <typename T> T *hijo(QWidget *w, const QString &nombre)
{
    T *h = w->findChild<T *>(nombre);
    if (!h)
        qWarning() << "no hay" << nombre;
    return h;
}

inline QLineEdit *campo(QWidget *w, int n)
{
    return hijo<QLineEdit>(w, QString("ItemText(%1)").arg(n));
}

inline ui::BotonPlano *boton(QWidget *w, const char *nombre)
{
    return hijo<ui::BotonPlano>(w, nombre);
}

// One column of the list `ListaDatos`, top to bottom.
inline QStringList columnaLista(QWidget *w, const QString &clave)
{
    auto *lista = hijo<ui::Rejilla>(w, "ListaDatos");
    QStringList r;
    for (int f = 1; f <= lista->filas(); ++f)
        r << lista->celda(f, clave);
    return r;
}

} // namespace CatalogoPrueba
