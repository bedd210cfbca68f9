#include "documents/EventosCampos.h"

#include "core/Regional.h"
#include "documents/ArreglosCampos.h"
#include "documents/AspectoPagina.h"
#include "documents/PaginaCampos.h"
#include "documents/ReglasCampos.h"
#include "documents/ReglasEventos.h"
#include "structures/Campo.h"
#include "ui/Aspecto.h"
#include "ui/BotonPlano.h"
#include "ui/Iconos.h"
#include "ui/Mensajes.h"
#include "ui/OrigenFoco.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include <algorithm>

namespace documents
{

using namespace arreglo;

namespace
{

// Boxes whose user edits count as a change of the page; a calculated result,
// a tick and a picture do not.
bool cambioCuenta(Arreglo o)
{
    return o == TXT || o == MEM || o == NUM || o == LST || o == FCH || o == BBD;
}

// The box's text with the selection a key replaces taken out, and where the
// key goes.
QString textoSinSeleccion(const QLineEdit &caja, int *posicion)
{
    QString t = caja.text();
    *posicion = caja.cursorPosition();
    if (caja.hasSelectedText()) {
        *posicion = caja.selectionStart();
        t.remove(*posicion, caja.selectedText().size());
    }
    return t;
}

// Whether a number box takes digit `c` typed at its cursor, over its selection.
bool digitoTomado(const QLineEdit &caja, QChar c)
{
    int posicion = 0;
    const QString sin = textoSinSeleccion(caja, &posicion);
    QString con = sin;
    con.insert(posicion, c);
    return digitoTomado(sin, con, rangoTamano(caja.property(kPropiedadTamano).toString()));
}

// Boxes whose focus selects their field on the design page.
bool entradaCampo(Arreglo o)
{
    return cambioCuenta(o) || o == CAL;
}

} // namespace

EventosCampos::EventosCampos(PaginaCampos &pagina)
    : QObject(&pagina), m_pagina(pagina), m_anfitrion(pagina.anfitrion())
{
    ui::vigilarFoco();
}

void EventosCampos::filtrar(QWidget *control)
{
    control->installEventFilter(this);
    // A long text's clicks arrive at its viewport.
    if (auto *m = qobject_cast<QPlainTextEdit *>(control))
        m->viewport()->installEventFilter(this);
}

void EventosCampos::conectarCambio(QWidget *control, Arreglo arreglo, int indice)
{
    auto avisar = [this, arreglo, indice] {
        if (!m_silencio)
            subDocumentoOBJ_Change(arreglo, indice);
    };
    if (auto *e = qobject_cast<QLineEdit *>(control))
        connect(e, &QLineEdit::textChanged, this, avisar);
    else if (auto *m = qobject_cast<QPlainTextEdit *>(control))
        connect(m, &QPlainTextEdit::textChanged, this, avisar);
}

bool EventosCampos::eventFilter(QObject *objeto, QEvent *evento)
{
    const std::optional<PaginaCampos::Elemento> e = m_pagina.elemento(objeto);
    if (!e) {
        if (evento->type() == QEvent::MouseButtonPress && objeto->isWidgetType())
            if (const auto caja = m_pagina.elemento(static_cast<QWidget *>(objeto)->parentWidget()))
                elegirCampo(caja->arreglo, caja->indice);
        return false;
    }
    const Arreglo a = e->arreglo;
    const int i = e->indice;
    switch (evento->type()) {
    case QEvent::FocusIn: {
        const auto *foco = static_cast<QFocusEvent *>(evento);
        // The press that gave a number box the focus arrives after it.
        m_clicEntrada = a == NUM && foco->reason() == Qt::MouseFocusReason
                            ? static_cast<QWidget *>(objeto)
                            : nullptr;
        subDocumentoOBJ_GotFocus(a, i, ui::focoDelUsuario(*foco));
        break;
    }
    case QEvent::FocusOut: {
        if (m_clicEntrada == objeto)
            m_clicEntrada = nullptr;
        // Moving inside the calendar, or to a menu of it, keeps it open.
        const auto *foco = static_cast<QFocusEvent *>(evento);
        const QWidget *nuevo = QApplication::focusWidget();
        if (a == FechaFCH &&
            (foco->reason() == Qt::PopupFocusReason || m_pagina.emergentes().enCalendario(nuevo)))
            break;
        subDocumentoOBJ_LostFocus(a == NUMup || a == NUMdw ? NUM : a, i);
        break;
    }
    case QEvent::KeyPress: {
        int ascii = teclaAscii(*static_cast<QKeyEvent *>(evento));
        if (ascii == 0)
            break;
        subDocumentoOBJ_KeyPress(a, i, ascii);
        return ascii == 0;
    }
    case QEvent::KeyRelease: {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->isAutoRepeat())
            break;
        int codigo = codigoTecla(*tecla);
        subDocumentoOBJ_KeyUp(a, i, codigo);
        break;
    }
    case QEvent::MouseButtonPress:
        // A title, tick or picture takes its own click; the page under it
        // does not see it.
        if (static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton &&
            (a == TTL || a == OSN || a == IMG)) {
            subDocumentoOBJ_Click(a, i);
            return true;
        }
        // A click in a box that already had the focus selects its field too.
        elegirCampo(a, i);
        // The click that enters a number box keeps the text its focus
        // selected, as Tab does, so what is typed replaces it: the box does
        // not see the press that would put the caret there.
        if (a == NUM && m_clicEntrada == objeto) {
            m_clicEntrada = nullptr;
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton &&
            (a == LST || a == FCH))
            subDocumentoOBJ_Click(a, i);
        break;
    case QEvent::MouseButtonDblClick:
        if (a == LST || a == FCH || a == IMG) {
            subDocumentoOBJ_DblClick(a, i);
            return a == IMG;
        }
        break;
    default:
        break;
    }
    return false;
}

void EventosCampos::subDocumentoOBJ_Change(Arreglo inObjeto, int inIndice)
{
    if (inObjeto == NUM && !m_reformato)
        seguirNumero(inIndice);
    if (cambioCuenta(inObjeto) && m_anfitrion.registraCambios())
        m_anfitrion.campoCambiado(inObjeto, inIndice);
}

void EventosCampos::subDocumentoOBJ_GotFocus(Arreglo inObjeto, int inIndice, bool inDelUsuario)
{
    m_anfitrion.cerrarMenuEmergente();
    const bool diseno = modoDiseno(m_anfitrion);
    if (!diseno)
        m_anfitrion.registrarFoco(FocoControl());
    if (inDelUsuario)
        elegirCampo(inObjeto, inIndice);

    if (inObjeto == TXT || inObjeto == MEM) {
        if (!diseno)
            m_anfitrion.registrarFoco(FocoControl::campo(inObjeto, inIndice));
        if (auto *e = m_pagina.control<QLineEdit>(inObjeto, inIndice))
            e->selectAll();
        verFoco(inObjeto, inIndice, true);
    } else if (inObjeto == NUM) {
        editarNumero(inIndice);
        if (auto *e = m_pagina.control<QLineEdit>(NUM, inIndice))
            e->selectAll();
        verFoco(NUM, inIndice, true);
    } else if (inObjeto == LST || inObjeto == FCH || inObjeto == BBD || inObjeto == CAL) {
        verFoco(inObjeto, inIndice, true);
    } else if (inObjeto == ListaLST) {
        if (m_duenoLista)
            verFoco(*m_duenoLista, m_pagina.emergentes().ZUVDOCvListaIndice(), true);
        m_pagina.emergentes().colorEmergente(ListaLST, true);
    } else if (inObjeto == FechaFCH) {
        verFoco(FCH, m_pagina.emergentes().ZUVDOCvListaIndice(), true);
        m_pagina.emergentes().colorEmergente(FechaFCH, true);
    }
}

void EventosCampos::elegirCampo(Arreglo caja, int indice)
{
    if (modoDiseno(m_anfitrion) && entradaCampo(caja) && m_anfitrion.campoSeleccionado() != indice)
        m_anfitrion.seleccionarCampo(indice);
}

void EventosCampos::subDocumentoOBJ_LostFocus(Arreglo inObjeto, int inIndice)
{
    if (inObjeto == NUM)
        reformatearNumero(inIndice);
    if (inObjeto == TXT || inObjeto == MEM || inObjeto == NUM || inObjeto == CAL ||
        inObjeto == LST || inObjeto == FCH || inObjeto == BBD) {
        verFoco(inObjeto, inIndice, false);
    } else if (inObjeto == ListaLST) {
        if (m_duenoLista)
            verFoco(*m_duenoLista, m_pagina.emergentes().ZUVDOCvListaIndice(), false);
        m_pagina.emergentes().colorEmergente(ListaLST, false);
        m_pagina.emergentes().cerrarLista();
    } else if (inObjeto == FechaFCH) {
        verFoco(FCH, m_pagina.emergentes().ZUVDOCvListaIndice(), false);
        m_pagina.emergentes().colorEmergente(FechaFCH, false);
        m_pagina.emergentes().cerrarCalendario();
    }
}

void EventosCampos::subDocumentoOBJ_KeyPress(Arreglo inObjeto, int inIndice, int &inKeyAscii)
{
    const int k = inKeyAscii;
    const bool abre = k == 115 || k == 13; // "s" (not F4) or Enter
    const bool vacia = k == 46 || k == 8;  // "." (not Delete) or Backspace
    // A key whose action emptied or opened something is not typed into the
    // box as well: the box would otherwise show the "." or "s" just emptied.
    if (inObjeto == NUM) {
        const bool digito = k >= 48 && k <= 57;
        // "," is this locale's decimal mark, and the box reads it so: refused,
        // "37,5" would stand as 375.
        const bool coma = k == 44;
        // A digit that would make a number its size cannot hold is refused.
        const auto *caja = m_pagina.control<QLineEdit>(NUM, inIndice);
        if (!(vacia || digito || coma) || (digito && caja && !digitoTomado(*caja, QChar(k))))
            inKeyAscii = 0;
    } else if (inObjeto == LST) {
        if (abre) {
            subDocumentoOBJ_Click(LSTbtn, inIndice);
            inKeyAscii = 0;
        } else if (vacia) {
            limpiarCampo(inIndice);
            inKeyAscii = 0;
        }
    } else if (inObjeto == FCH) {
        if (abre) {
            subDocumentoOBJ_Click(FCHbtn, inIndice);
            inKeyAscii = 0;
        } else if (vacia) {
            limpiarCampo(inIndice);
            inKeyAscii = 0;
        }
    } else if (inObjeto == BBD) {
        auto *e = m_pagina.control<QLineEdit>(BBD, inIndice);
        if (k == 13) {
            subDocumentoOBJ_Click(BBDbtn, inIndice);
            inKeyAscii = 0;
        } else if (vacia && e && e->isReadOnly()) {
            e->setReadOnly(false);
            limpiarCampo(inIndice);
            inKeyAscii = 0;
        }
    } else if (inObjeto == ListaLST) {
        if (k == 13) {
            subDocumentoOBJ_Click(ListaLST, 0);
            inKeyAscii = 0;
        } else if (k == 27) {
            m_pagina.emergentes().cerrarLista();
            inKeyAscii = 0;
        }
    } else if (inObjeto == FechaFCH) {
        EmergentesPagina &e = m_pagina.emergentes();
        if (k == 13) {
            // Digits that spell no date take none: the calendar stays for more.
            if (!e.tecleoSinFecha())
                subDocumentoOBJ_Click(FechaFCH, 0);
            inKeyAscii = 0;
        } else if (k == 27) {
            e.cerrarCalendario();
            inKeyAscii = 0;
        } else if ((k == 8 && e.borrarTecleo()) || (k >= 32 && e.teclearFecha(QChar(k)))) {
            inKeyAscii = 0;
        }
    }
}

void EventosCampos::subDocumentoOBJ_KeyUp(Arreglo inObjeto, int inIndice, int &inKeyCode)
{
    if (inObjeto != NUM)
        return;
    if (inKeyCode >= 96 && inKeyCode <= 105)
        inKeyCode -= 48;
    const int k = inKeyCode;
    if (k == 8 || k == 46 || (k >= 48 && k <= 57))
        seguirNumero(inIndice);
}

void EventosCampos::subDocumentoOBJ_Click(Arreglo inObjeto, int inIndice, const QString &inValor)
{
    const bool diseno = modoDiseno(m_anfitrion);
    auto vacia = [this, inIndice](Arreglo caja) {
        const auto *e = m_pagina.control<QLineEdit>(caja, inIndice);
        return e && e->text().isEmpty();
    };
    if (inObjeto == LST) {
        if (vacia(LST))
            subDocumentoOBJ_Click(LSTbtn, inIndice);
    } else if (inObjeto == FCH) {
        if (vacia(FCH))
            subDocumentoOBJ_Click(FCHbtn, inIndice);
    } else if (inObjeto == OSN) {
        alternarSiNo(inIndice);
    } else if (inObjeto == IMG) {
        if (diseno && m_anfitrion.campoSeleccionado() != inIndice)
            m_anfitrion.seleccionarCampo(inIndice);
    } else if (inObjeto == TTL) {
        if (diseno && inIndice != 0)
            m_anfitrion.seleccionarCampo(inIndice);
    } else if (inObjeto == NUMup || inObjeto == NUMdw) {
        escalonar(inObjeto, inIndice);
    } else if (inObjeto == LSTbtn) {
        if (m_pagina.control(LST, inIndice))
            abrirLista(inIndice, m_pagina.emergentes().subDocumentoOBJ_LlenarListaLST(inIndice),
                       LST);
    } else if (inObjeto == FCHbtn) {
        abrirCalendario(inIndice);
    } else if (inObjeto == BBDbtn) {
        buscar(inIndice);
    } else if (inObjeto == CALbtn) {
        m_pagina.calculos().subDocumentoOBJ_Calcular(inIndice);
    } else if (inObjeto == ListaLST) {
        tomarLista();
    } else if (inObjeto == FechaFCH) {
        tomarFecha(m_pagina.emergentes().fechaCalendario());
    }
}

void EventosCampos::subDocumentoOBJ_DblClick(Arreglo inObjeto, int inIndice)
{
    if (inObjeto == LST) {
        subDocumentoOBJ_Click(LSTbtn, inIndice);
    } else if (inObjeto == FCH) {
        subDocumentoOBJ_Click(FCHbtn, inIndice);
    } else if (inObjeto == IMG && modoDiseno(m_anfitrion)) {
        const bool conImagen =
            controles::tag(m_pagina.control(IMG, inIndice)).toString() == "[SAVE]";
        ui::Mensajes::informar(
            m_anfitrion.ventanaAnfitriona(),
            conImagen ? "Se abre editor para editar imagen. Sin embargo ésta función no está "
                        "disponible mientras se diseña un documento"
                      : "Se abre cuadro de dialogo para buscar y agregar una imagen. Sin embargo "
                        "ésta función no está disponible mientras se diseña un documento");
    }
}

void EventosCampos::verFoco(Arreglo caja, int indice, bool foco)
{
    if (QWidget *marco = m_pagina.control(MCO, indice))
        colorTextoCampo(marco, foco ? kColorMarcoFoco : kColorMarcoNormal);
    const QString sufijo = foco ? QStringLiteral("Focus") : QString();
    if (caja == LST)
        imagenBoton(LSTbtn, indice, "icoDown" + sufijo);
    else if (caja == FCH)
        imagenBoton(FCHbtn, indice, "icoFecha" + sufijo);
    else if (caja == BBD)
        imagenBoton(BBDbtn, indice, "icoSearch" + sufijo);
}

void EventosCampos::imagenBoton(Arreglo boton, int indice, const QString &clave)
{
    if (auto *b = m_pagina.control<ui::BotonPlano>(boton, indice)) {
        b->setImagen(ui::Iconos::imagen("ico16x16", clave));
        b->setProperty("Picture", clave);
    }
}

void EventosCampos::abrirLista(int indice, int filas, Arreglo dueno)
{
    m_duenoLista = dueno;
    m_pagina.emergentes().abrirLista(indice, filas, dueno);
}

void EventosCampos::tomarLista()
{
    // Nothing highlighted (the fill highlights nothing, and the list's own
    // focus marks a row current without highlighting it): nothing is taken
    // and the list stays open.
    const std::optional<QString> texto = m_pagina.emergentes().eleccionLista();
    if (!texto)
        return;
    m_pagina.emergentes().cerrarLista();
    if (!m_duenoLista)
        return;
    const Arreglo dueno = *m_duenoLista;
    const int indice = m_pagina.emergentes().ZUVDOCvListaIndice();
    auto *e = m_pagina.control<QLineEdit>(dueno, indice);
    const std::optional<CampoPagina> c = m_pagina.campo(indice);
    if (!e || !c)
        return;
    c->adaptador().elegir(*c, *texto);
    if (dueno == BBD)
        e->setReadOnly(true);
    e->setFocus();
    // The user's pick: the focus given back selects the field as a click would.
    elegirCampo(dueno, indice);
}

void EventosCampos::limpiarCampo(int indice)
{
    if (const std::optional<CampoPagina> c = m_pagina.campo(indice))
        c->adaptador().limpiar(*c);
}

void EventosCampos::abrirCalendario(int indice)
{
    if (m_pagina.control(FCH, indice))
        m_pagina.emergentes().abrirCalendario(indice);
}

void EventosCampos::tomarFecha(const QDate &fecha)
{
    const int indice = m_pagina.emergentes().ZUVDOCvListaIndice();
    auto *e = m_pagina.control<QLineEdit>(FCH, indice);
    const std::optional<CampoPagina> c = m_pagina.campo(indice);
    if (!e || !c || !fecha.isValid())
        return;
    c->adaptador().elegir(*c, fecha);
    m_pagina.emergentes().cerrarCalendario();
    e->setFocus();
    elegirCampo(FCH, indice);
}

void EventosCampos::buscar(int indice)
{
    auto *e = m_pagina.control<QLineEdit>(BBD, indice);
    if (!e)
        return;
    const QString resultado =
        m_pagina.listas().subDocumentoOBJ_LoadBBD_Buscar(controles::tag(e).toString(), e->text());
    if (resultado.isEmpty()) {
        ui::Mensajes::informar(m_anfitrion.ventanaAnfitriona(),
                               "No se encontró la información buscada");
        return;
    }
    abrirLista(indice, m_pagina.emergentes().subDocumentoOBJ_LlenarListaBBD(resultado), BBD);
}

void EventosCampos::escalonar(Arreglo boton, int indice)
{
    auto *caja = m_pagina.control<QLineEdit>(NUM, indice);
    const std::optional<CampoPagina> c = m_pagina.campo(indice);
    if (!caja || !c)
        return;
    qint32 nuevo = 0;
    if (!pasoNumero(controles::tag(caja).toDouble(),
                    controles::tag(m_pagina.control(boton, indice)).toString(), boton == NUMup,
                    &nuevo))
        return;
    m_reformato = true;
    c->adaptador().elegir(*c, double(nuevo));
    m_reformato = false;
    subDocumentoOBJ_GotFocus(NUM, indice, true);
}

void EventosCampos::alternarSiNo(int indice)
{
    const std::optional<CampoPagina> c = m_pagina.campo(indice);
    if (!c || !m_pagina.control<QLabel>(OSN, indice))
        return;
    QVariant marcado;
    c->adaptador().leer(*c, &marcado);
    c->adaptador().elegir(*c, !marcado.toBool());
    // A tick alone is an edit of an entry being written, so closing it asks
    // before losing it; the design page's templates keep their own rule.
    if (!modoDiseno(m_anfitrion) && m_anfitrion.registraCambios())
        m_anfitrion.campoCambiado(OSN, indice);
}

void EventosCampos::seguirNumero(int indice)
{
    auto *caja = m_pagina.control<QLineEdit>(NUM, indice);
    if (!caja)
        return;
    // Both pages hold the whole number an entry would store: the design
    // page's value is the default and the templates' value of the field.
    qint32 valor = 0;
    bool numero = false;
    const double escrito = core::leerNumeroEscrito(caja->text(), &numero);
    if (leerNumeroCaja(caja->text(), &valor))
        controles::fijarTag(caja, double(valor));
    else if (numero)
        // Beyond every column, as a template's would be: kept, so that the
        // check before storing refuses it for its size, not as no number.
        controles::fijarTag(caja, core::numeroEntero(escrito));
    else if (modoDiseno(m_anfitrion))
        // The design page reads what is no number by its leading one.
        controles::fijarTag(caja, core::numeroEntero(core::numeroInicialEscrito(caja->text())));
    else
        controles::fijarTag(caja, QVariant());
}

void EventosCampos::reformatearNumero(int indice)
{
    auto *caja = m_pagina.control<QLineEdit>(NUM, indice);
    const std::optional<CampoPagina> c = m_pagina.campo(indice);
    if (!caja || !c || caja->hasFocus() || !controles::numeroLegible(caja))
        return;
    textoNumeroSilencioso(caja, AdaptadorValor::texto(*c, controles::tag(caja)));
}

void EventosCampos::editarNumero(int indice)
{
    auto *caja = m_pagina.control<QLineEdit>(NUM, indice);
    if (!caja || !caja->hasFocus() || !controles::numeroLegible(caja))
        return;
    textoNumeroSilencioso(caja, textoEdicionNumero(controles::tag(caja).toDouble()));
}

void EventosCampos::textoNumeroSilencioso(QLineEdit *caja, const QString &texto)
{
    // Showing the same value another way is no edit of the page.
    const bool antes = m_silencio;
    m_silencio = true;
    mostrarNumero(caja, texto);
    m_silencio = antes;
}

void EventosCampos::mostrarNumero(QLineEdit *caja, const QString &texto)
{
    // The size bounds the whole number typed (numeroCabe), not the box's
    // characters; a formatted number shown once the caret leaves is shown whole.
    const int limite = std::max(aspecto::kSinLimite, int(texto.size()));
    if (limite > caja->maxLength())
        caja->setMaxLength(limite);
    caja->setText(texto);
    caja->setMaxLength(limite);
}

} // namespace documents
