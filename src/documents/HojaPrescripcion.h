#pragma once

#include <QFont>
#include <QFrame>
#include <QVector>

class QLabel;

namespace ui
{
class CajaTextoLargo;
class EtiquetaIdentidad;
} // namespace ui

namespace documents
{

struct DisenoHoja;

// One of the two on-screen prescription sheets, `Formulario(i)`: element 1 is
// the computer-printed sheet (header, titles, rules, footer), element 2 the
// pre-printed one (date, patient and text only). Built at its design-time
// geometry; `aplicar` lays it out for a user's design.
class HojaPrescripcion : public QFrame
{
    Q_OBJECT

public:
    // Whose sheet it is: the record-entry window's (Tahoma 8.25, footer lines
    // like the header's, a design's font name brings its weight) or the
    // prescriptions window's ("Open Sans Light" 9.75, the footer lines in that
    // font, each element keeping its weight under a design's font).
    enum class Estilo { Editor, Prescripciones };

    HojaPrescripcion(int indice, QWidget *parent, Estilo estilo = Estilo::Editor);

    // Sets the size, captions, fonts and places `diseno` asks of this sheet,
    // and the date and patient captions.
    void aplicar(const DisenoHoja &diseno, const QString &fecha, const QString &paciente);

    int indice() const { return m_indice; }
    // The sheet's size in twips as laid out (the widget holds whole pixels).
    QSizeF tamanoTwips() const { return m_tamanoTwips; }
    // Pre-printed sheet: date, patient and text places in twips as laid out.
    QPointF lugarFecha() const { return m_lugarFecha; }
    QPointF lugarPaciente() const { return m_lugarPaciente; }
    QRectF lugarTexto() const { return m_lugarTexto; }

    // A caption as the sheet shows it.
    struct Rotulo {
        QString texto;
        QFont fuente;
    };
    // Computer sheet: header lines 1-3, then footer lines 1-2; none on sheet 2.
    QVector<Rotulo> lineas() const;
    Rotulo fecha() const;
    Rotulo paciente() const;

    // The prescription text. The box holds at most structures::kLargoTextoMaximo
    // characters, as a long-text field; a longer text (stored before the
    // bound) is shown as documents::textoMostrado shows it.
    QString textoPrescripcion() const;
    void setTextoPrescripcion(const QString &texto);
    // The length the text would have with `texto` in place of its selection.
    qsizetype largoCon(const QString &texto) const;
    QFont fuenteTexto() const;
    void setTextoSoloLectura(bool soloLectura);
    // Typed in at the text's cursor, in place of its selection.
    void insertarEnTexto(const QString &texto);
    // Whether `objeto` is the sheet's text box.
    bool esCuadroTexto(const QObject *objeto) const;

Q_SIGNALS:
    void textoPrescripcionCambiado();

private:
    QLabel *etiqueta(const char *nombre, const QString &texto, int izquierda, int arriba, int ancho,
                     int alto, Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignTop);
    // The date and patient samples: fitted into their boxes as on paper.
    ui::EtiquetaIdentidad *muestra(const char *nombre, const QString &texto, int izquierda,
                                   int arriba, int ancho, int alto);
    QLabel *vestir(QLabel *l, const char *nombre, int izquierda, int arriba, int ancho, int alto,
                   Qt::Alignment alineacion);
    // Pre-printed sheet: the date and patient samples in their room, a
    // centimetre in from the sheet's right side.
    void ajustarMuestras();
    QString nombre(const char *control) const;
    void fuenteDiseno(QWidget *control, const QString &nombre, double puntos) const;

    int m_indice;
    Estilo m_estilo;
    QSizeF m_tamanoTwips;
    QPointF m_lugarFecha;
    QPointF m_lugarPaciente;
    QRectF m_lugarTexto;
    // A text longer than the box holds, as given, and the cut text shown for it.
    QString m_textoEntero;
    QString m_textoCortado;

    QFrame *FormularioFDO = nullptr;
    ui::EtiquetaIdentidad *Formulario_TextoF = nullptr;
    ui::EtiquetaIdentidad *Formulario_TextoP = nullptr;
    ui::CajaTextoLargo *Formulario_TextoPresc = nullptr;
    // Computer sheet only (nullptr on sheet 2).
    QLabel *Formulario_LineaS[3] = {};
    QLabel *Formulario_LineaF[2] = {};
    QLabel *Formulario_Titulo[3] = {};
    QFrame *Formulario_Linea[3] = {};
};

// The date and patient samples of a pre-printed sheet sized to their
// captions within the room paper gives them (pixels of the sheet): up to
// `derecha`, short of each other and of the text at `texto`.
void ajustarMuestrasPreimpresas(QLabel &fecha, QLabel &paciente, const QRectF &texto,
                                double derecha);

} // namespace documents
