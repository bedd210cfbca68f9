#pragma once

#include "core/VentanaSecundaria.h"
#include "images/ModeloLienzo.h"

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QVector>

class QFrame;

namespace ui
{
class BotonPlano;
}

namespace images
{

class APLwImagenes;

// The canvas `Lienzo`: paints the model's view and hands its mouse to the window.
class LienzoVista : public QWidget
{
    Q_OBJECT

public:
    LienzoVista(APLwImagenes *ventana, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;

private:
    APLwImagenes *m_ventana;
};

// The rubber band of a shape being dragged, above the canvas: the picture is
// not touched until the release.
class BandaForma : public QWidget
{
    Q_OBJECT

public:
    explicit BandaForma(QWidget *parent);
    void mostrar(int herramienta, const QPoint &ancla, const QPoint &fin, int grosor);

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    int m_herramienta = 0;
    QPoint m_ancla;
    QPoint m_fin;
    int m_grosor = 1;
};

// A pasted picture waiting over the canvas; dragged with the left button.
class ImagenPegada : public QLabel
{
    Q_OBJECT

public:
    explicit ImagenPegada(QWidget *parent);
    // The picture at its own size; the label shows it stretched over its box.
    const QImage &imagen() const { return m_imagen; }
    void setImagen(const QImage &imagen);

protected:
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;

private:
    QPoint m_agarre;
    QImage m_imagen;
};

// "Imágenes": one picture of an entry over the whole work area, fitted or at
// actual size, and, when the entry can still change, drawn and written on.
// "¡Listo!" leaves the accepted answer and the picture at full resolution;
// the window stores nothing itself.
class APLwImagenes : public core::VentanaSecundaria
{
    Q_OBJECT

public:
    static constexpr int kProcesoSoloVer = 2;

    // `proceso` is the caller's entry mode (2: view only).
    APLwImagenes(const QImage &imagen, int proceso, QWidget *parent = nullptr);

    void setTitulo(const QString &titulo);
    int proceso() const { return m_proceso; }
    // The picture at its own resolution, with what was committed.
    QImage imagen() const { return m_modelo.imagen(); }
    const ModeloLienzo &modelo() const { return m_modelo; }
    // The memory the undo states may take, in bytes.
    void setPresupuestoDeshacer(qint64 bytes) { m_modelo.setPresupuestoDeshacer(bytes); }

    // The end point of a shape dragged from `ancla` to `puntero` under the
    // modifier keys `teclas`: Shift alone gives equal sides on the smaller
    // extent; Ctrl alone keeps a line horizontal or vertical; else free.
    static QPoint proLienzo_RestringirPuntoFinal(const QPoint &ancla, const QPoint &puntero,
                                                 Qt::KeyboardModifiers teclas, bool linea);
    // True for the characters the text tool takes (Windows-1252 codes 32-254).
    static bool caracterAdmitido(QChar c);

    void proIMG_Ajustar();
    void proIMG_Expandir();
    void BarraBTN_Zoom_Click(int indice);
    void BarraBTN_Tool_Click(int indice);
    void BotonAceptar_Click();
    void BarraBTN_ImagenDescargar_Click();
    // Writes the canvas at `destino` in the format its extension names; false
    // (reported) when it could not.
    bool proIMG_Descargar(const QString &destino);
    void BarraBTN_ImagenEditar_Click();
    void BarraBTN_EdicionDeshacer_Click();
    void BarraBTN_EdicionCopiar_Click();
    void BarraBTN_EdicionPegar_Click();
    void BarraBTN_FormatoBordeOPT_Click(int n);
    void BarraBTN_FormatoColorOPT_Click(int n);
    void BarraBTN_FormatoFuenteNOPT_Click(int n);
    void BarraBTN_FormatoFuenteTBTN_Click(int indice);
    void proFormatoMenu_Cerrar();
    void proLienzoTexto_Aplicar();
    void proLienzoTexto_Cancelar();
    void proLienzoImagenPegada_Aplicar();
    void proLienzoImagenPegada_Cancelar();
    // Text being typed, then a pasted picture, committed.
    void confirmarPendientes();

    int herramienta() const { return m_herramienta; }
    int grosorLinea() const { return m_borde; }
    QColor color() const { return m_color; }
    QString fuenteNombre() const { return m_fuenteNombre; }
    int fuenteTamano() const { return m_fuenteTamano; }
    QString menuVisible() const { return m_menuVisible; }
    bool textoPendiente() const { return m_textoPendiente; }
    bool pegadaPendiente() const { return m_pegadaPendiente; }
    bool desplazando() const { return m_desplazando; }
    // The program that "Editar" starts ("" when none is set or it is missing).
    static QString editorExterno();
    // The private folder of the external edits, made 0700 when missing.
    static QString carpetaTemporal();

    // The palette of the format menu (its fonts are ui::fuentesElegibles()).
    static const QVector<QRgb> &paleta();

protected:
    bool teclaPrevia(QKeyEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;

private:
    friend class LienzoVista;
    void construirBarra();
    void construirMenus();
    ui::BotonPlano *botonBarra(const QString &nombre, const QString &consejo, int izquierda,
                               const QString &glifo);
    void marcarGrupo(const QVector<ui::BotonPlano *> &grupo, ui::BotonPlano *elegido);
    void disponer(ModeloLienzo::Zoom zoom);
    void colocarLienzo();
    void cursorLienzo();
    void alternarMenu(QFrame *menu, const QString &nombre, QWidget *ancla);
    void restyleTexto();
    void teclearTexto(QKeyEvent *evento);
    QFont fuenteTexto() const;

    void lienzoPulsado(QMouseEvent *evento);
    void lienzoMovido(QMouseEvent *evento);
    void lienzoSoltado(QMouseEvent *evento);
    // Draws the final shape (or nothing) and commits.
    void terminarForma(const QPoint &fin, Qt::KeyboardModifiers teclas);

    ModeloLienzo m_modelo;
    int m_proceso;
    int m_herramienta = 1;
    int m_borde = 1;
    QColor m_color{64, 64, 64};
    QString m_fuenteNombre = "Open Sans";
    int m_fuenteTamano = 11;
    QString m_menuVisible;
    bool m_desplazando = false;
    QPoint m_desplazarDesde;
    bool m_dibujando = false;
    bool m_pulsadoEnLienzo = false;
    QPoint m_ancla;
    QPoint m_previo;
    QString m_texto;
    bool m_textoPendiente = false;
    bool m_pegadaPendiente = false;
    BandaForma *m_banda = nullptr;
    QString m_editor; // the external paint program, found at load

    ui::BotonPlano *BarraBTN_Zoom[3] = {};
    ui::BotonPlano *BarraBTN_ImagenDescargar = nullptr;
    ui::BotonPlano *BarraBTN_ImagenEditar = nullptr;
    ui::BotonPlano *BarraBTN_EdicionCopiar = nullptr;
    ui::BotonPlano *BarraBTN_EdicionPegar = nullptr;
    ui::BotonPlano *BarraBTN_EdicionDeshacer = nullptr;
    ui::BotonPlano *BarraBTN_Tool[12] = {};
    ui::BotonPlano *BarraBTN_FormatoBorde = nullptr;
    QFrame *BarraBTN_FormatoColorMCO = nullptr;
    ui::BotonPlano *BarraBTN_FormatoColor = nullptr;
    ui::BotonPlano *BarraBTN_FormatoFuenteN = nullptr;
    QFrame *BarraBTN_FormatoFuenteTMCO = nullptr;
    QLabel *BarraBTN_FormatoFuenteT = nullptr;
    ui::BotonPlano *BarraBTN_FormatoFuenteTBTN[3] = {};
    ui::BotonPlano *BotonAceptar = nullptr;
    QFrame *BarraBTN_FormatoBordeMenu = nullptr;
    QFrame *BarraBTN_FormatoColorMenu = nullptr;
    QFrame *BarraBTN_FormatoFuenteNMenu = nullptr;
    QVector<ui::BotonPlano *> BarraBTN_FormatoBordeOPT;   // option n at n - 1
    QVector<ui::BotonPlano *> BarraBTN_FormatoColorOPT;   // option n at n - 1
    QVector<ui::BotonPlano *> BarraBTN_FormatoFuenteNOPT; // option n at n - 1
    LienzoVista *Lienzo = nullptr;
    QLabel *LienzoTexto = nullptr;
    ImagenPegada *LienzoImagenPegada = nullptr;
    QLabel *FormEstado = nullptr;
};

} // namespace images
