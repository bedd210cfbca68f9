/*
 * Builds a prescription sheet as a frame of labels, dotted rules and a text box, all placed in
 * twips, and later restyles it for a user's design. The constructor lays out one of two forms by
 * index; aplicar then changes the captions, fonts and places of those same widgets instead of
 * making new ones, so it can run again for another design. On the pre-printed form the date and
 * patient boxes are measured from their captions and fonts, so their sizing comes last. The
 * prescription text passes through a pair of remembered strings that keep a text too long for the
 * box whole.
 */
#include "documents/HojaPrescripcion.h"

#include "documents/DisenoHoja.h"
#include "documents/VistaGuardada.h"
#include "structures/TipoCampo.h"
#include "ui/Aspecto.h"
#include "ui/CajaTextoLargo.h"
#include "ui/Colores.h"
#include "ui/EtiquetaIdentidad.h"
#include "ui/Fuentes.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>

namespace documents
{

namespace
{
// In twips, about 567 to the centimetre: 7938 by 12190 is a sheet of roughly 14 by 21.5 cm.
constexpr int kAnchoHoja = 7938;
constexpr int kAltoHoja = 12190;
constexpr ui::ColorVB kTextoHoja = ui::paleta::kGrisCarbon;
constexpr ui::ColorVB kRegla = ui::paleta::kPlata;

QString colorCss(ui::ColorVB color)
{
    return ui::vbColor(color).name();
}
} // namespace

HojaPrescripcion::HojaPrescripcion(int indice, QWidget *parent, Estilo estilo)
    : QFrame(parent), m_indice(indice), m_estilo(estilo)
{
    setObjectName(nombre("Formulario"));
    const QFont propia = estilo == Estilo::Prescripciones ? ui::fuente("Open Sans Light", 9.75)
                                                          : ui::fuente("Tahoma", 8.25);
    // Qt hands this font down to children that set none of their own. On sheet 2 the constructor
    // gives the samples and the text box no font, so only a design replaces it there.
    setFont(propia);
    ui::fondo(this, indice == 1 ? ui::paleta::kBlancoHoja : ui::paleta::kGrisGrafito);
    ui::Twips::colocar(this, 0, 0, kAnchoHoja, kAltoHoja);
    m_tamanoTwips = QSizeF(kAnchoHoja, kAltoHoja);

    // Made before the other children because Qt stacks later siblings on top: created last, this
    // opaque background would cover the captions and the text.
    FormularioFDO = new QFrame(this);
    FormularioFDO->setObjectName(nombre("FormularioFDO"));
    // A QLabel is a QFrame too, so this selector would put a border on any label placed inside
    // this frame. The captions are children of the sheet itself for that reason to hold: keep them
    // out of here.
    FormularioFDO->setStyleSheet(
        QString("QFrame { background: %1; border: 1px solid %2; }")
            .arg(colorCss(ui::paleta::kBlanco), colorCss(ui::paleta::kGrisBorde)));
    ui::Twips::colocar(FormularioFDO, 0, 0, kAnchoHoja, kAltoHoja);

    // Bounded as a long-text field: Qt lays a long block out in time that
    // grows faster than its length.
    Formulario_TextoPresc = new ui::CajaTextoLargo(structures::kLargoTextoMaximo, this);
    Formulario_TextoPresc->setPlainText("Prescripción médica\n");
    Formulario_TextoPresc->setObjectName(nombre("Formulario_TextoPresc"));
    Formulario_TextoPresc->setFrameShape(QFrame::NoFrame);
    // Connected after the starting text is in, so that building the sheet announces no change.
    // Later texts do announce one, whether typed or set by code.
    connect(Formulario_TextoPresc, &QPlainTextEdit::textChanged, this,
            &HojaPrescripcion::textoPrescripcionCambiado);

    if (indice == 1) {
        const Qt::Alignment centro = Qt::AlignHCenter | Qt::AlignTop;
        const Qt::Alignment derecha = Qt::AlignRight | Qt::AlignTop;
        // Heading and footer lines fit their boxes by paper's rule: smaller,
        // on two lines or ending in "…", never cut at the sheet's sides.
        const auto linea = [&](const char *control, const char *texto, int arriba, int alto) {
            // Runs from 300 to 7620 twips on a sheet 7938 wide, which leaves nearly equal margins
            // of 300 and 318 and so keeps the centred text in the middle of the paper.
            return vestir(new ui::EtiquetaIdentidad(QString::fromUtf8(texto), this), control, 300,
                          arriba, 7320, alto, centro);
        };
        Formulario_LineaS[0] = linea("Formulario_LineaS1", "Línea superior No. 1", 240, 720);
        Formulario_LineaS[0]->setFont(ui::fuente("Open Sans Extrabold", 20.25));
        Formulario_LineaS[1] = linea("Formulario_LineaS2", "Línea superior No. 2", 930, 330);
        Formulario_LineaS[2] = linea("Formulario_LineaS3", "Línea superior No. 3", 1230, 330);
        // Titles are right-aligned and end at 420 + 1125 = 1545 twips; the samples start at 1650,
        // so the gap between title and value stays 105 whatever the title's length.
        Formulario_Titulo[0] =
            etiqueta("Formulario_Titulo1", "Fecha:", 420, 1830, 1125, 330, derecha);
        Formulario_TextoF =
            muestra("Formulario_TextoF", "Fecha de la prescripción", 1650, 1830, 5835, 330);
        Formulario_Titulo[1] =
            etiqueta("Formulario_Titulo2", "Paciente:", 420, 2400, 1125, 330, derecha);
        Formulario_TextoP =
            muestra("Formulario_TextoP", "Nombre del paciente", 1650, 2400, 5835, 330);
        Formulario_Titulo[2] = etiqueta("Formulario_Titulo3", "R/.", 540, 2910, 375, 390, derecha);
        Formulario_LineaF[0] = linea("Formulario_LineaF1", "Línea inferior No. 1", 11070, 330);
        Formulario_LineaF[1] = linea("Formulario_LineaF2", "Línea inferior No. 2", 11400, 330);
        for (QLabel *l : {Formulario_LineaS[1], Formulario_LineaS[2], Formulario_LineaF[0],
                          Formulario_LineaF[1]})
            l->setFont(ui::fuente("Open Sans Semibold", 11.25));
        // Overrides the font the loop above has just given the footer, so it has to stay after
        // that loop.
        if (estilo == Estilo::Prescripciones) {
            Formulario_LineaF[0]->setFont(propia);
            Formulario_LineaF[1]->setFont(propia);
        }
        for (int i = 0; i < 3; ++i)
            Formulario_Titulo[i]->setFont(ui::fuente("Open Sans Light", i == 2 ? 14.25 : 12, true));
        // The box was sized before the larger font was set, so it is measured again here; moved
        // above the font loop, it would fit the old font.
        Formulario_Titulo[2]->adjustSize();
        for (QLabel *l : {Formulario_TextoF, Formulario_TextoP})
            l->setFont(ui::fuente("Open Sans", 11.25));
        Formulario_TextoPresc->setFont(ui::fuente("Open Sans", 11.25));
        ui::Twips::colocar(Formulario_TextoPresc, 990, 2970, 6555, 7875);
        // Left, top, width and height of each rule. The first two lie 45 twips above the bottom of
        // their sample's box (1830 + 330 - 2115), and the third falls between the end of the text
        // at 10845 and the footer at 11070.
        const int reglas[3][4] = {
            {1590, 2115, 5880, 15}, {1590, 2685, 5880, 15}, {420, 10950, 7095, 15}};
        for (int i = 0; i < 3; ++i) {
            auto *regla = new QFrame(this);
            regla->setObjectName(
                nombre(QString("Formulario_Linea%1").arg(i + 1).toUtf8().constData()));
            regla->setStyleSheet(
                QString("QFrame { border-top: 1px dotted %1; }").arg(colorCss(kRegla)));
            ui::Twips::colocar(regla, reglas[i][0], reglas[i][1], reglas[i][2], reglas[i][3]);
            Formulario_Linea[i] = regla;
        }
    } else {
        // Starting places in twips, in force until aplicar brings those of a design. The header,
        // title, footer and rule pointers stay null on this sheet, so code that uses them must
        // check the index first.
        m_lugarFecha = QPointF(210, 270);
        m_lugarPaciente = QPointF(210, 600);
        m_lugarTexto = QRectF(210, 930, 6585, 8085);
        // Width and height are 0 because the real size depends on the caption; ajustarMuestras
        // gives it below, once the text box that limits it is in place.
        Formulario_TextoF = muestra("Formulario_TextoF", "Fecha de la prescripción",
                                    int(m_lugarFecha.x()), int(m_lugarFecha.y()), 0, 0);
        Formulario_TextoP = muestra("Formulario_TextoP", "Nombre del paciente",
                                    int(m_lugarPaciente.x()), int(m_lugarPaciente.y()), 0, 0);
        ui::Twips::colocar(Formulario_TextoPresc, m_lugarTexto);
        ajustarMuestras();
    }
}

QVector<HojaPrescripcion::Rotulo> HojaPrescripcion::lineas() const
{
    QVector<Rotulo> r;
    // Sheet 2 has no such labels: going on would dereference null pointers.
    if (m_indice != 1)
        return r;
    for (const QLabel *l : {Formulario_LineaS[0], Formulario_LineaS[1], Formulario_LineaS[2],
                            Formulario_LineaF[0], Formulario_LineaF[1]})
        r.append({l->text(), l->font()});
    return r;
}

HojaPrescripcion::Rotulo HojaPrescripcion::fecha() const
{
    return {Formulario_TextoF->text(), Formulario_TextoF->font()};
}

HojaPrescripcion::Rotulo HojaPrescripcion::paciente() const
{
    return {Formulario_TextoP->text(), Formulario_TextoP->font()};
}

// Decides by comparing the box with the cut text. While they are equal the whole text is returned;
// after an edit that makes them differ, what the box holds is the answer.
QString HojaPrescripcion::textoPrescripcion() const
{
    const QString texto = Formulario_TextoPresc->toPlainText();
    // A text shown cut and left as shown is still the whole one: saving the
    // row again must not drop what the box could not hold.
    if (!m_textoEntero.isEmpty() && texto == m_textoCortado)
        return m_textoEntero;
    return texto;
}

void HojaPrescripcion::setTextoPrescripcion(const QString &texto)
{
    const QString mostrado = textoMostrado(texto);
    // Both strings stay empty when the text fits, which is how textoPrescripcion knows that
    // nothing was cut. They are set before the box is filled because filling it emits the change
    // signal, and a listener may read the text back at once.
    m_textoEntero = mostrado == texto ? QString() : texto;
    m_textoCortado = m_textoEntero.isEmpty() ? QString() : mostrado;
    Formulario_TextoPresc->setPlainText(mostrado);
}

QFont HojaPrescripcion::fuenteTexto() const
{
    return Formulario_TextoPresc->font();
}

void HojaPrescripcion::setTextoSoloLectura(bool soloLectura)
{
    Formulario_TextoPresc->setReadOnly(soloLectura);
}

qsizetype HojaPrescripcion::largoCon(const QString &texto) const
{
    return Formulario_TextoPresc->largoCon(texto);
}

void HojaPrescripcion::insertarEnTexto(const QString &texto)
{
    // textCursor returns a copy. Inserting through it changes the document and replaces the
    // selection, but the visible caret follows only when the copy is set back.
    QTextCursor cursor = Formulario_TextoPresc->textCursor();
    cursor.insertText(texto);
    Formulario_TextoPresc->setTextCursor(cursor);
}

bool HojaPrescripcion::esCuadroTexto(const QObject *objeto) const
{
    // Compares identity only: the viewport inside the box, which is a separate object and receives
    // its mouse events, does not count.
    return objeto == Formulario_TextoPresc;
}

// Appends the sheet's index in brackets, so the same control has a different object name on each
// sheet: "Formulario_LineaS1" becomes "Formulario_LineaS1(1)" on sheet 1.
QString HojaPrescripcion::nombre(const char *control) const
{
    return QString("%1(%2)").arg(QString::fromUtf8(control)).arg(m_indice);
}

void HojaPrescripcion::fuenteDiseno(QWidget *control, const QString &nombre, double puntos) const
{
    QFont f = ui::fuente(nombre, puntos);
    // Copies the weight the control has now onto the new font, so it must be read before setFont.
    // In the other style the weight that comes with the named font stands.
    if (m_estilo == Estilo::Prescripciones)
        f.setWeight(control->font().weight());
    control->setFont(f);
}

QLabel *HojaPrescripcion::etiqueta(const char *control, const QString &texto, int izquierda,
                                   int arriba, int ancho, int alto, Qt::Alignment alineacion)
{
    return vestir(new QLabel(texto, this), control, izquierda, arriba, ancho, alto, alineacion);
}

ui::EtiquetaIdentidad *HojaPrescripcion::muestra(const char *control, const QString &texto,
                                                 int izquierda, int arriba, int ancho, int alto)
{
    // Kept in a variable of its own type because vestir returns a plain QLabel pointer.
    auto *l = new ui::EtiquetaIdentidad(texto, this);
    l->setAlturaEntera(true);
    vestir(l, control, izquierda, arriba, ancho, alto, Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// Gives a label its name, alignment, colour and place. The font is left alone, so callers set it
// afterwards; the label stays owned by the parent it was made with.
QLabel *HojaPrescripcion::vestir(QLabel *l, const char *control, int izquierda, int arriba,
                                 int ancho, int alto, Qt::Alignment alineacion)
{
    l->setObjectName(nombre(control));
    l->setAlignment(alineacion);
    l->setAttribute(Qt::WA_TranslucentBackground);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, ui::vbColor(kTextoHoja));
    l->setPalette(p);
    ui::Twips::colocar(l, izquierda, arriba, ancho, alto);
    return l;
}

// Fonts and header captions change only when the design has a record, while the date and patient
// captions are set on each call. The steps run from sheet size to fonts to captions to measuring,
// since each later one depends on those before it.
void HojaPrescripcion::aplicar(const DisenoHoja &d, const QString &fecha, const QString &paciente)
{
    if (d.conRegistro && m_indice == DisenoHoja::kComputador) {
        QLabel *lineas[5] = {Formulario_LineaS[0], Formulario_LineaS[1], Formulario_LineaS[2],
                             Formulario_LineaF[0], Formulario_LineaF[1]};
        for (int i = 0; i < 5; ++i) {
            lineas[i]->setText(d.lineas[i]);
            if (i == 0)
                fuenteDiseno(lineas[i], d.fuenteLinea1, d.puntosLinea1);
            else
                fuenteDiseno(lineas[i], d.fuenteLineas, d.puntosLineas);
        }
        Formulario_TextoPresc->show();
    }
    if (m_indice == DisenoHoja::kPreimpreso) {
        // The sheet keeps its position and takes only its size from the design. The position goes
        // from pixels to twips because the conversion works on a whole rectangle in twips.
        const QRect r = geometry();
        m_tamanoTwips = d.tamano;
        setGeometry(
            ui::Twips::aPixeles(QRectF(ui::Twips::dePixeles(r.x()), ui::Twips::dePixeles(r.y()),
                                       d.tamano.width(), d.tamano.height())));
        // Without a design the places are still the design's: those a new
        // design starts with.
        ui::Twips::mover(Formulario_TextoF, qRound(d.fecha.x()), qRound(d.fecha.y()));
        ui::Twips::mover(Formulario_TextoP, qRound(d.paciente.x()), qRound(d.paciente.y()));
        Formulario_TextoPresc->setGeometry(ui::Twips::aPixeles(d.prescripcion));
        // The design's exact values are kept, since the widgets above were placed at rounded ones.
        m_lugarFecha = d.fecha;
        m_lugarPaciente = d.paciente;
        m_lugarTexto = d.prescripcion;
    }
    if (d.conRegistro) {
        for (QLabel *l : {Formulario_TextoF, Formulario_TextoP})
            fuenteDiseno(l, d.fuentePaciente, d.puntosPaciente);
        fuenteDiseno(Formulario_TextoPresc, d.fuentePresc, d.puntosPresc);
    }
    // Already in pixels, and read after the resize above so that the background covers the new
    // size.
    FormularioFDO->setGeometry(0, 0, width(), height());
    Formulario_TextoF->setText(fecha);
    Formulario_TextoP->setText(paciente);
    // The floor is worked out from the font in use, so this must follow the font changes.
    for (ui::EtiquetaIdentidad *l : {Formulario_TextoF, Formulario_TextoP})
        l->setPisoPuntos(pisoLineaHoja(l->font().pointSizeF()));
    if (m_indice == DisenoHoja::kPreimpreso)
        ajustarMuestras();
}

void HojaPrescripcion::ajustarMuestras()
{
    // The right limit is the sheet's current width less one centimetre: a sheet 14 cm wide lets
    // the samples reach 13 cm.
    ajustarMuestrasPreimpresas(*Formulario_TextoF, *Formulario_TextoP,
                               Formulario_TextoPresc->geometry(),
                               width() - ui::Twips::aPixeles(ui::Twips::porCentimetro));
}

void ajustarMuestrasPreimpresas(QLabel &fecha, QLabel &paciente, const QRectF &texto,
                                double derecha)
{
    // Uses the size the caption asks for, not the label's present one, which may be 0 or left over
    // from an earlier caption.
    const auto natural = [](const QLabel &l) {
        const QSize s = l.sizeHint();
        return QRectF(l.x(), l.y(), s.width(), s.height());
    };
    const LugaresHoja l = lugaresEnHoja(natural(fecha), natural(paciente), texto, derecha);
    // Fractions are dropped and the result held to at least one pixel: 52.9 gives 52, and 0.4
    // gives 1. Only the sizes are applied; the labels stay where they were.
    fecha.resize(std::max(1, int(l.fecha.width())), std::max(1, int(l.fecha.height())));
    paciente.resize(std::max(1, int(l.paciente.width())), std::max(1, int(l.paciente.height())));
}

} // namespace documents
