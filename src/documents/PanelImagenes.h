#pragma once

#include "data/LecturaArchivo.h"
#include "documents/ModeloEntrada.h"

#include <QImage>
#include <QLabel>
#include <QVector>
#include <QWidget>

class QFrame;
class QScrollArea;

namespace documents
{

// The picture of one thumbnail: keeps the whole picture at its own
// resolution and only draws it stretched to its size, so that what is
// written to a file later is the full (possibly edited) picture.
class MiniaturaImagen : public QLabel
{
    Q_OBJECT

public:
    explicit MiniaturaImagen(QWidget *parent = nullptr);

    const QImage &imagen() const { return m_imagen; }
    void setImagen(const QImage &imagen);
    // The path the picture was loaded from.
    const QString &ruta() const { return m_ruta; }
    // The picture of `ruta`, `nombre` as its tooltip; empty ones leave it blank.
    void poner(const QString &nombre, const QString &ruta, const QImage &imagen);

private:
    QImage m_imagen;
    QString m_ruta;
};

// Writes `imagen` to `temporal`, converts it to a JPEG at `final` and deletes
// `temporal`. False, with `error` set, on failure.
bool escribirImagenJpeg(const QImage &imagen, const QString &temporal, const QString &final,
                        QString *error);

// The images of an entry: square thumbnails in a scrolling grid of two
// columns, numbered from 1, with the count in its title. Frame and picture 1
// exist from the start; the others are made and destroyed as images come and go.
// The pictures it shows are held outside it (the record-entry window's
// state); these procedures change the list and the thumbnails together.
class PanelImagenes : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kLadoDiseno = 1920; // twips, the most a thumbnail's side takes
    static constexpr int kAncho = 3600;      // twips, the panel's width
    // The side of the thumbnails, in twips, for which two columns fit the
    // panel beside a vertical scroll bar `anchoBarra` twips wide.
    static int ladoQueCabe(int anchoBarra);

    explicit PanelImagenes(QWidget *parent = nullptr);

    // The list shown from now on (empty, as the panel is); a panel without
    // one keeps its own.
    void setModelo(QVector<ImagenModelo> *lista);
    const QVector<ImagenModelo> &imagenes() const { return *m_lista; }
    // Image `n` (from 1); nullptr for none.
    const ImagenModelo *imagen(int n) const
    {
        return n >= 1 && n <= m_lista->size() ? &m_lista->at(n - 1) : nullptr;
    }

    // The thumbnails shown and the one selected (0 for none).
    int ZUVDOCvImagenesCant() const { return m_cantidad; }
    int ZUVDOCvImagenSeleccion() const { return m_seleccion; }

    // Adds the picture of `ruta` as the last thumbnail; the selection and its
    // mark stay as they were. A missing or unreadable file shows the one
    // picture refusal and changes nothing; false then. `enlace`: where the
    // file lies (one the user chose, a file of a shared folder, a recovery
    // copy), as core::leerImagen takes it.
    bool proModulo_Imagen_AgregarMiniatura(const QString &ruta, const QString &nombre,
                                           data::Lectura::Enlace enlace);
    // Removes image `n`: the later ones move up one place each, the frames stay.
    void proModulo_Imagen_Quitar(int n);
    // Writes the picture of image `n` to `temporal`, converts it to a JPEG at
    // `final` and deletes `temporal`. False, with `error` set and `temporal`
    // left, on failure.
    bool guardarArchivo(const QString &temporal, const QString &final, int n, QString *error) const;
    // Rewrites the count in the title; the count as the title shows it; a
    // title of 0 whatever the count (a window emptied shows no content).
    void mostrarCantidad();
    int cantidadMostrada() const;
    void mostrarCantidadCero();
    // Puts `imagen` in thumbnail `n`, fitted to its frame; false (nothing
    // changed) for no such thumbnail or an empty picture.
    bool reemplazarImagen(int n, const QImage &imagen);
    // Renames image `n`; false for no such image.
    bool renombrar(int n, const QString &nombre);
    // Selects image `n`: the selection mark 30 twips outside the frame of
    // thumbnail `n` on every side, the viewport scrolled so that the mark's
    // top lies 30 twips below its visible top; false (nothing changed) for no
    // such thumbnail.
    bool marcar(int n);
    // No image selected, the mark hidden.
    void ocultarMarca();
    // The panel's height and that of its thumbnails' area, in twips.
    void ajustarAlto(int altoPanel, int altoLista);

    // Side of the thumbnails in twips: the height of frame 1.
    int lado() const;
    QFrame *marco(int n) const;
    MiniaturaImagen *miniatura(int n) const;

Q_SIGNALS:
    // A click and a double click on thumbnail `n`.
    void miniaturaPulsada(int n);
    void miniaturaDobleClic(int n);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void crearElemento();
    void refrescar();

    QLabel *PanelImagenesCANT = nullptr;
    QScrollArea *PanelImagenesLST_FDO = nullptr;
    QFrame *PanelImagenesLST_IMGsel = nullptr;
    QWidget *m_lienzo = nullptr;
    QVector<QFrame *> m_marcos;              // element n at n - 1
    QVector<MiniaturaImagen *> m_miniaturas; // inside the frame of the same element
    QVector<ImagenModelo> m_propia;
    QVector<ImagenModelo> *m_lista = &m_propia;
    int m_cantidad = 0;  // `ZUVDOCvImagenesCant`
    int m_seleccion = 0; // `ZUVDOCvImagenSeleccion`
};

} // namespace documents
