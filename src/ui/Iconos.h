#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QStringList>

class QAbstractItemView;

namespace ui
{

// One image list: pictures of one size, looked up by key or by 1-based index
// (the order of the keys), as the windows' lists are read.
class ListaImagenes
{
public:
    ListaImagenes() = default;
    ListaImagenes(const QString &nombre, QSize tamano, const QStringList &claves);

    QString nombre() const { return m_nombre; }
    QSize tamano() const { return m_tamano; }
    QStringList claves() const { return m_claves; }
    int cantidad() const { return m_claves.size(); }
    bool contiene(const QString &clave) const { return m_claves.contains(clave); }
    // 1-based position of `clave`; 0 when the list does not hold it.
    int indice(const QString &clave) const { return m_claves.indexOf(clave) + 1; }

    // Null pixmap/icon when the key or index is not in the list.
    QPixmap imagen(const QString &clave) const;
    QPixmap imagen(int indice) const; // 1-based
    QIcon icono(const QString &clave) const;

private:
    QString m_nombre;
    QSize m_tamano;
    QStringList m_claves;
};

// The program's picture store. The lists are the main window's image lists
// (`ico16x16`, `ico24x24`, `ico32x32`, `ico48x48`, `ico24x1`, `imgFDO_Docs`);
// every picture is a flat glyph drawn here, so no icon files are shipped.
class Iconos
{
public:
    // The named list; an empty list for an unknown name.
    static const ListaImagenes &lista(const QString &nombre);
    static QStringList listas();

    static QPixmap imagen(const QString &lista, const QString &clave);
    static QIcon icono(const QString &lista, const QString &clave);

    // Draws the picture of `clave` at any size (null pixmap for an unknown key).
    static QPixmap dibujar(const QString &clave, QSize tamano);
    static bool conoce(const QString &clave);
    // The picture of `clave` in one colour (white on a coloured button, ...).
    static QPixmap dibujarEn(const QString &clave, QSize tamano, const QColor &color);

    // Mouse pointers by key: "curHand" (hand over clickable controls),
    // "curHandExpandir" and "curHandExpandirHold" (panning).
    static QCursor cursor(const QString &clave = QStringLiteral("curHand"));
    // Gives `control` the hand cursor, as every clickable control gets at load.
    static void manoEn(QWidget *control);
    // Gives a list view the picture list `lista` as its small-icon list: every row is then at
    // least as high as the list's pictures (`ico24x1`: 24 pixels).
    static void listaIconosPequenos(QAbstractItemView *vista, const QString &lista);

    // The program icon (resource "IconoAPL") at 256, 128, 64, 48, 32, 24 and 16 pixels.
    static QIcon iconoPrograma();
};

} // namespace ui
