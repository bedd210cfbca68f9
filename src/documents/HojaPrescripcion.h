#pragma once

#include <QFrame>

class QLabel;
class QPlainTextEdit;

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
    QSizeF tamanoTwips;
    // Pre-printed sheet: date, patient and text places in twips as laid out.
    QPointF lugarFecha;
    QPointF lugarPaciente;
    QRectF lugarTexto;

    QFrame *FormularioFDO = nullptr;
    QLabel *Formulario_TextoF = nullptr;
    QLabel *Formulario_TextoP = nullptr;
    QPlainTextEdit *Formulario_TextoPresc = nullptr;
    // Computer sheet only (nullptr on sheet 2).
    QLabel *Formulario_LineaS[3] = {};
    QLabel *Formulario_LineaF[2] = {};
    QLabel *Formulario_Titulo[3] = {};
    QFrame *Formulario_Linea[3] = {};

private:
    QLabel *etiqueta(const char *nombre, const QString &texto, int izquierda, int arriba, int ancho,
                     int alto, Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignTop);
    QString nombre(const char *control) const;
    void fuenteDiseno(QWidget *control, const QString &nombre, double puntos) const;

    int m_indice;
    Estilo m_estilo;
};

} // namespace documents
