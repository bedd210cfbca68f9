// The record-entry window's patient panel: who the entry is about, with the
// photo and the rows the document print reads back.
#include "editor/APLwDocumentos.h"

#include "core/Servicios.h"
#include "editor/DatosPanelPaciente.h"
#include "editor/DistribucionEditor.h"
#include "ui/Aspecto.h"
#include "ui/Colores.h"
#include "ui/Fuentes.h"
#include "ui/Propiedades.h"
#include "ui/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollArea>

namespace editor
{

namespace
{

using DP = DistribucionEditor;

// All measures here are in twips. The left edge of 210 and the 420 taken off the panel's width
// leave the same 210 free on the right, and the scroll bar needs that margin so as not to cover
// the text.
constexpr int kIzquierdaFilaPanel = 210;
constexpr int kAnchoFilaPanel = DP::kAnchoPanelPaciente - 420;
constexpr int kAltoTituloFilaPanel = 240;
constexpr int kAltoValorPanel = 300;
constexpr int kAltoNotaPanel = 1200;
constexpr int kEspacioFilasPanel = 120;

} // namespace

// Builds the empty widgets once; proFormUI_PanelPaciente_Poner only fills them. It needs the
// section frames to exist already, since the photo label and the scroll area are created as their
// children.
void APLwDocumentos::construirPanelPaciente()
{
    PanelPacienteIMG = new QLabel(PanelPacienteSecccion2);
    PanelPacienteIMG->setObjectName("PanelPacienteIMG");
    PanelPacienteIMG->setAlignment(Qt::AlignCenter);
    // Top 60 and a height 120 short of the section leave 60 twips free above and below the photo.
    ui::Twips::colocar(PanelPacienteIMG, kIzquierdaFilaPanel, 60, kAnchoFilaPanel,
                       DP::kAltoSeccion2 - 120);

    // The rows scroll inside the data section when the window is too low
    // for them all.
    PanelPacienteINFO = new QScrollArea(PanelPacienteSecccion3);
    PanelPacienteINFO->setObjectName("PanelPacienteINFO");
    PanelPacienteINFO->setFrameShape(QFrame::NoFrame);
    PanelPacienteINFO->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PanelPacienteINFO->setBackgroundRole(QPalette::Base);
    auto *filas = new QWidget;
    filas->setObjectName("PanelPacienteINFOfilas");
    ui::colorear(filas, ui::paleta::kBlanco, ui::paleta::kGrisCarbon);
    int arriba = 60;
    // Rows count from 1, so index 0 of both arrays stays unused. Each row gets either a text box
    // or a label, and the filling method tells them apart by whether PanelPaciente_TXT[n] is set.
    for (int n = 1; n <= DatosPanelPaciente::kFilas; ++n) {
        auto *titulo = new QLabel(tituloFilaPanel(n), filas);
        titulo->setObjectName(QString("PanelPaciente_TTL(%1)").arg(n));
        titulo->setFont(ui::fuente("Open Sans Semibold", 8.25));
        ui::colorTexto(titulo, ui::paleta::kGris);
        ui::Twips::colocar(titulo, kIzquierdaFilaPanel, arriba, kAnchoFilaPanel,
                           kAltoTituloFilaPanel);
        PanelPaciente_TTL[n] = titulo;
        arriba += kAltoTituloFilaPanel;
        // The birth date with the age in years and months is longer than the
        // panel is wide: its row takes a second line.
        const bool nacimiento = n == DatosPanelPaciente::kNacimiento;
        // A plain row takes 240 for its title, 300 for its value and 120 of gap, 660 in all: with
        // the first title at 60, its value is at 300 and the next title at 720. The birth row
        // takes 960 and a note row 1560.
        const int alto = filaPanelEsNota(n) ? kAltoNotaPanel
                                            : (nacimiento ? 2 * kAltoValorPanel : kAltoValorPanel);
        QWidget *valor = nullptr;
        if (filaPanelEsTexto(n)) {
            auto *caja = new QPlainTextEdit(filas);
            caja->setObjectName(QString("PanelPaciente_TXT(%1)").arg(n));
            caja->setReadOnly(true);
            caja->setFrameShape(QFrame::NoFrame);
            caja->setLineWrapMode(filaPanelEsNota(n) ? QPlainTextEdit::WidgetWidth
                                                     : QPlainTextEdit::NoWrap);
            caja->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // Without this the document's own margin would push the text in from the left edge
            // that the titles share.
            caja->document()->setDocumentMargin(0);
            PanelPaciente_TXT[n] = caja;
            valor = caja;
        } else {
            auto *etiqueta = new QLabel(filas);
            etiqueta->setObjectName(QString("PanelPaciente_LBL(%1)").arg(n));
            etiqueta->setTextInteractionFlags(Qt::TextSelectableByMouse);
            if (nacimiento) {
                etiqueta->setWordWrap(true);
                etiqueta->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            }
            PanelPaciente_LBL[n] = etiqueta;
            valor = etiqueta;
        }
        valor->setFont(ui::fuente("Open Sans", 9.75));
        ui::Twips::colocar(valor, kIzquierdaFilaPanel, arriba, kAnchoFilaPanel, alto);
        arriba += alto + kEspacioFilasPanel;
    }
    // The rows keep their height and scroll; their width follows what the
    // area shows, so that its scroll bar covers only their right margin.
    filas->setMinimumHeight(ui::Twips::aPixeles(arriba));
    filas->resize(ui::Twips::aPixeles(DP::kAnchoPanelPaciente), ui::Twips::aPixeles(arriba));
    PanelPacienteINFO->setWidget(filas);
    PanelPacienteINFO->setWidgetResizable(true);
}

void APLwDocumentos::proFormUI_PanelPaciente_Load(const QString &paciente)
{
    m_estado.ZUVDOCvPacienteNombre = paciente;
    proFormUI_PanelPaciente_Poner(
        DatosPanelPaciente::deFormulario(paciente, core::formularioPacienteMostrado()));
}

void APLwDocumentos::proFormUI_PanelPaciente_Poner(const DatosPanelPaciente &d)
{
    PanelPacienteTTL->setText(d.titulo);
    if (!d.foto.isNull()) {
        // The picture is fitted whole inside the label without distortion: a 400 by 200 image in a
        // label of 200 by 200 pixels is shown at 200 by 100.
        PanelPacienteIMG->setPixmap(QPixmap::fromImage(d.foto).scaled(
            PanelPacienteIMG->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        PanelPacienteIMG->show();
        // The tag and the visibility of the photo section change together in both branches, and
        // before distribuir lays out the sections at the end.
        PanelPacienteSecccion2->setProperty(ui::kTag, "LOAD");
        PanelPacienteSecccion2->show();
    } else {
        PanelPacienteIMG->clear();
        PanelPacienteSecccion2->setProperty(ui::kTag, QString());
        PanelPacienteSecccion2->hide();
    }
    for (int n = 1; n <= DatosPanelPaciente::kFilas; ++n) {
        if (PanelPaciente_TXT[n])
            PanelPaciente_TXT[n]->setPlainText(d.filas[n]);
        else
            PanelPaciente_LBL[n]->setText(d.filas[n]);
    }
    // The tags carry separate values from the texts shown in the rows. Both accesses go without a
    // null check, so the birth row must stay a label row and the telephones row a text row in
    // filaPanelEsTexto.
    PanelPaciente_LBL[DatosPanelPaciente::kNacimiento]->setProperty(ui::kTag, d.nacimiento);
    PanelPaciente_TXT[DatosPanelPaciente::kTelefonos]->setProperty(ui::kTag, d.telefonos);
    // Without a photo the data section moves up under the title section.
    distribuir(true);
}

} // namespace editor
