#include "ui/CajaTextoLargo.h"

#include "ui/Mensajes.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

namespace ui
{

CajaTextoLargo::CajaTextoLargo(int largoMaximo, QWidget *parent)
    : QPlainTextEdit(parent), m_largoMaximo(largoMaximo)
{
}

int CajaTextoLargo::largo() const
{
    // The document counts the paragraph mark after its last block too.
    return document()->characterCount() - 1;
}

qsizetype CajaTextoLargo::largoCon(const QString &texto) const
{
    const QTextCursor c = textCursor();
    // A CR LF pair is put in as one line break.
    return largo() - (c.selectionEnd() - c.selectionStart()) + texto.size() -
           texto.count(QLatin1String("\r\n"));
}

QString CajaTextoLargo::textoPegadoDeMas(qsizetype largo, int maximo)
{
    return QString("No se pegó el texto: el campo quedaría con %1 caracteres y admite hasta %2. "
                   "El campo conserva lo que tenía.")
        .arg(largo)
        .arg(maximo);
}

bool CajaTextoLargo::canInsertFromMimeData(const QMimeData *source) const
{
    // Rich text and URLs go in as their plain text.
    return source && source->hasText();
}

void CajaTextoLargo::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly() || !source)
        return;
    const QString texto = source->text();
    const qsizetype largo = largoCon(texto);
    if (largo > m_largoMaximo) {
        Mensajes::informar(window(), textoPegadoDeMas(largo, m_largoMaximo),
                           IconoMensaje::Exclamacion);
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

void CajaTextoLargo::keyPressEvent(QKeyEvent *e)
{
    // A key that puts text in: typing stops at the bound, as in a one-line box.
    const QString texto = e->text();
    const bool escribe = !isReadOnly() && !texto.isEmpty() && texto.at(0).isPrint() &&
                         !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const bool salto = !isReadOnly() && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter);
    if ((escribe && largoCon(texto) > m_largoMaximo) ||
        (salto && largoCon(QStringLiteral("\n")) > m_largoMaximo)) {
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void CajaTextoLargo::inputMethodEvent(QInputMethodEvent *e)
{
    if (!e->commitString().isEmpty() && largoCon(e->commitString()) > m_largoMaximo) {
        e->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(e);
}

} // namespace ui
