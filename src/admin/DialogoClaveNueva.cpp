/*
 * Builds the dialog that asks for a new password twice and checks the pair before it closes.
 * revisarClave judges the two texts without needing a window; aceptar paints the border of each
 * field it refuses and closes the dialog only when both rules hold, otherwise it stays open for
 * another try. Editing a field puts its border back to the resting colour. The caller reads clave
 * after acceptance, while the dialog still exists.
 */
#include "admin/DialogoClaveNueva.h"

#include "core/EtiquetaTwips.h"
#include "core/Textos.h"
#include "data/Clave.h"
#include "ui/Aspecto.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Fuentes.h"
#include "ui/Mensajes.h"
#include "ui/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace admin
{

namespace
{

using namespace ui::campo;

const char *const kIndicacion =
    "Ingrese contraseña\r\n\r\nLa contraseña puede estar conformada por números, letras y/o "
    "caracteres especiales; No diferencia entre mayúsuclas o minúsuclas y puede contener 10 "
    "caracteres máximo)";

} // namespace

// The two results are kept apart so that aceptar can mark each field: "abc" against "abd" breaks
// the length rule and the repetition, "abcd" against "abce" only the repetition. The comparison is
// exact, letter case and blanks included.
RevisionClave revisarClave(const QString &clave, const QString &repetida)
{
    RevisionClave r;
    r.fueraDeRegla = !data::Clave::largoValido(clave);
    r.distinta = clave != repetida;
    return r;
}

DialogoClaveNueva::DialogoClaveNueva(QWidget *padre) : VentanaSecundaria(padre)
{
    setObjectName("DialogoClaveNueva");
    setTitulo("Establecer nueva contraseña");
    setWindowTitle("Establecer nueva contraseña");
    setDescartarApostrofo(true);
    setFont(ui::fuente("Open Sans Light", 9.75));
    core::pintarDialogo(this);

    auto *indicacion = new QLabel(QString::fromUtf8(kIndicacion), this);
    indicacion->setObjectName("Indicacion");
    indicacion->setWordWrap(true);
    indicacion->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::Twips::colocar(indicacion, 390, 840, 4620, 1980);

    // Builds both rows, which differ only in number and height. The border is a sibling made
    // before the text field, so the field stacks above it and gets the clicks; `borde` is a
    // reference, so the call also fills m_bordeClave or m_bordeRepetida.
    auto campo = [this](int n, int arriba, QFrame *&borde) {
        borde = new QFrame(this);
        borde->setObjectName(ui::nombreArreglo("ItemBorde", n));
        ui::fondoBlanco(borde);
        ui::colorBorde(borde, kBordeReposo);
        ui::Twips::colocar(borde, 390, arriba, 4620, 600);
        auto *texto = new QLineEdit(this);
        texto->setObjectName(ui::nombreArreglo("ItemText", n));
        ui::Twips::colocar(texto, 510, arriba + 150, 4380, 345);
        texto->setFrame(false);
        // No length limit: a longer answer is refused whole, never cut to fit.
        texto->setEchoMode(QLineEdit::Password);
        // A pasted apostrophe goes too.
        connect(texto, &QLineEdit::textChanged, texto, [texto](const QString &t) {
            // setText emits textChanged again, now without an apostrophe, so the recursion ends
            // after one turn.
            if (t.contains('\''))
                texto->setText(QString(t).remove('\''));
        });
        connect(texto, &QLineEdit::textChanged, borde,
                [borde] { ui::colorBorde(borde, kBordeReposo); });
        return texto;
    };
    m_clave = campo(1, 2880, m_bordeClave);
    auto *repetir = new QLabel("&REPETIR CONTRASEÑA NUEVA", this);
    repetir->setObjectName("ItemTitulo(2)");
    repetir->setFont(ui::fuente("Open Sans Semibold", 8.25, true));
    ui::Twips::colocar(repetir, 390, 3600, 4620, 240);
    m_repetida = campo(2, 3840, m_bordeRepetida);
    repetir->setBuddy(m_repetida);

    auto *aceptar = ui::boton(this, "BotonAceptar", "Aceptar");
    auto *cancelar = ui::boton(this, "BotonCancelar", "Cancelar");
    ui::Twips::colocar(aceptar, 390, 4740, 2220, 600);
    ui::Twips::colocar(cancelar, 2790, 4740, 2220, 600);
    for (ui::BotonPlano *b : {aceptar, cancelar}) {
        b->setColores(ui::vbColor(ui::paleta::kPizarraBoton),
                      ui::vbColor(ui::paleta::kPizarraEncima), ui::vbColor(ui::paleta::kBlanco),
                      ui::vbColor(ui::paleta::kBlanco));
        b->setFont(ui::fuente("Open Sans Semibold", 9.75));
        // With auto-default off, focus on Cancelar does not make it the default button, and Enter
        // stays with Aceptar.
        b->setAutoDefault(false);
    }
    aceptar->setDefault(true);
    connect(aceptar, &QPushButton::clicked, this, &DialogoClaveNueva::aceptar);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Each pair continues the one before, so the calls follow the order of the chain.
    setTabOrder(m_clave, m_repetida);
    setTabOrder(m_repetida, aceptar);
    setTabOrder(aceptar, cancelar);
    setTamanoTwips(5400, 5640);
    m_clave->setFocus();
}

QString DialogoClaveNueva::clave() const
{
    return m_clave->text();
}

// An empty first field gets only the rejection border; one with 3 letters gets the border and the
// rule in a message.
void DialogoClaveNueva::aceptar()
{
    const RevisionClave r = revisarClave(m_clave->text(), m_repetida->text());
    if (r.fueraDeRegla)
        ui::colorBorde(m_bordeClave, kBordeRechazo);
    if (r.distinta)
        ui::colorBorde(m_bordeRepetida, kBordeRechazo);
    // The fields are masked: a length the rule refuses is told in its words.
    if (r.fueraDeRegla && !m_clave->text().trimmed().isEmpty())
        ui::Mensajes::informar(this, QString::fromUtf8(core::kReglaContrasena),
                               ui::IconoMensaje::Exclamacion);
    if (r.valida())
        accept();
}

} // namespace admin
