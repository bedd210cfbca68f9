#pragma once

#include "documents/ArreglosCampos.h"
#include "documents/CampoActual.h"
#include "documents/FechaTecleada.h"

#include <QDate>
#include <QObject>

#include <functional>
#include <optional>

class QCalendarWidget;
class QFrame;
class QLabel;
class QListWidget;
class QWidget;

namespace documents
{

class EventosCampos;
class PaginaCampos;

// The shared pop-ups of a field page: the list of the list and search fields,
// the calendar of the date fields. Each opens under the frame of field
// `indice`, its owner from then on. Made by the page, a child of it.
class EmergentesPagina : public QObject
{
    Q_OBJECT

public:
    // `enrutar` hands a pop-up's control to the page's events as element 0 of an array.
    EmergentesPagina(PaginaCampos &pagina, EventosCampos *eventos,
                     std::function<void(QWidget *, Arreglo)> enrutar);

    // `ZUVDOCvListaIndice`: the field the open pop-up belongs to.
    int ZUVDOCvListaIndice() const { return m_listaIndice; }
    // Fill the shared pop-up list; the number of items.
    int subDocumentoOBJ_LlenarListaLST(int inIndice);
    int subDocumentoOBJ_LlenarListaBBD(const QString &inListaTexto);
    // The list, filled, opens with `filas` rows (a search's always at its
    // full height); its frame's Tag names the owning array.
    void abrirLista(int indice, int filas, Arreglo dueno);
    void abrirCalendario(int indice);
    void cerrarLista();
    void cerrarCalendario();
    bool emergenteAbierta() const;
    // The text of the list's highlighted row; nothing when none is.
    std::optional<QString> eleccionLista() const;
    QDate fechaCalendario() const;
    // Digits typed on the open calendar, as a date is written in its owner's
    // format: shown under it while typed, the calendar on the date they spell.
    // False for a key that is no digit or separator. The Backspace takes the
    // last one back; false when nothing was typed.
    bool teclearFecha(QChar c);
    bool borrarTecleo();
    // Something was typed that spells no date: Enter takes none.
    bool tecleoSinFecha() const;
    // `w` is the calendar or one of its inner controls.
    bool enCalendario(const QWidget *w) const;
    // The frame of the list (ListaLST) or the calendar (FechaFCH), focused or not.
    void colorEmergente(Arreglo emergente, bool foco);
    // On an entry page the calendar's frame shows the hand.
    void manoEnCalendario();

private:
    int llenarLista(const QString &texto);
    // The items whose text passes a row `anchoFila` pixels wide show it whole
    // as their tip.
    void mostrarEnterosAlSenalar(int anchoFila);
    // Where a pop-up `ancho` x `alto` opens for the field frame `m`, its left
    // edge designed at `izquierda`: whole inside what of the page shows.
    RectTwips lugar(const RectTwips &m, double izquierda, double ancho, double alto) const;
    void crearEmergentes();
    static void fondoEmergente(QFrame *marco, bool foco);
    void enrutar(QWidget *control, Arreglo arreglo) { m_enrutar(control, arreglo); }

    PaginaCampos &m_pagina;
    EventosCampos *m_eventos;
    std::function<void(QWidget *, Arreglo)> m_enrutar;
    int m_listaIndice = 0;
    // The one pop-up list the list and search fields share.
    QFrame *DocumentoLST_ListaFRM = nullptr;
    QListWidget *DocumentoLST_ListaLST = nullptr;
    // The one calendar pop-up the date fields share.
    QFrame *DocumentoLST_FechaFRM = nullptr;
    QCalendarWidget *DocumentoLST_FechaFCH = nullptr;
    // What is typed on it, and where it shows.
    FechaTecleada m_tecleada;
    QLabel *m_tecleadaTexto = nullptr;
    void mostrarTecleo();
};

} // namespace documents
