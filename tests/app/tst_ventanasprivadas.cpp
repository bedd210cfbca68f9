/*
 * Decides, while the test is being compiled, which listed members of twenty classes outside code
 * can name, and fails for a class that exposes one. nombrables() runs the two macros over the
 * member names and files the exposed ones under the class name. Two control slots first show that
 * the macros do report public members, because a macro that appended nothing would also leave the
 * lists empty. The data slot then supplies class names, and sinMiembrosPublicos() looks each one
 * up and expects an empty list. A class therefore needs both a block in nombrables() and a data
 * row.
 */
#include "admin/APLwOpciones.h"
#include "documents/HojaPrescripcion.h"
#include "documents/PaginaCampos.h"
#include "documents/PanelImagenes.h"
#include "documents/PanelPrescripciones.h"
#include "documents/ZUVwRefCIE10.h"
#include "editor/APLwDocumentosGuardar.h"
#include "editor/APLwDocumentosPendientes.h"
#include "editor/OpcionEditor.h"
#include "engine/APLwSysRep.h"
#include "images/APLwImagenes.h"
#include "mainwindow/APLwAPP.h"
#include "patients/AdjuntosPAC.h"
#include "patients/FotoPAC.h"
#include "patients/ListasPAC.h"
#include "patients/ModuloPAC.h"
#include "prescriptions/APLwFormulario.h"
#include "prescriptions/APLwPrescripciones.h"
#include "printing/APLwDocumentosImprimirTodos.h"

#include <QMap>
#include <QStringList>
#include <QTest>

#include <type_traits>

using admin::APLwOpciones;
using documents::HojaPrescripcion;
using documents::MiniaturaImagen;
using documents::PaginaCampos;
using documents::PanelImagenes;
using documents::PanelPrescripciones;
using documents::ZUVwRefCIE10;
using editor::APLwDocumentosGuardar;
using editor::APLwDocumentosPendientes;
using editor::OpcionEditor;
using images::APLwImagenes;
using informes::APLwSysRep;
using mainwindow::APLwAPP;
using patients::AdjuntosPAC;
using patients::FotoPAC;
using patients::ListasPAC;
using patients::ModuloPAC;
using prescriptions::APLwFormulario;
using prescriptions::APLwPrescripciones;
using printing::APLwDocumentosImprimirTodos;

// Appends "miembro" to `nombrables` when code outside `Clase` can name
// `Clase::miembro`. Naming a private member is a substitution failure here,
// not a compile error, so the test builds whichever way a member stands.
#define ANOTAR_SI_NOMBRABLE(nombrables, Clase, miembro)                                            \
    do {                                                                                           \
        const auto nombrar =                                                                       \
            [](auto *v) -> decltype(&std::remove_pointer_t<decltype(v)>::miembro) {                \
            return nullptr;                                                                        \
        };                                                                                         \
        if (std::is_invocable_v<decltype(nombrar), Clase *>)                                       \
            (nombrables) << QStringLiteral(#miembro);                                              \
    } while (false)

// Appends "miembro" when code outside `Clase` can read it as a data member (a
// reference too): a state read through a const accessor of that name is not one.
#define ANOTAR_SI_DATO_NOMBRABLE(nombrables, Clase, miembro)                                       \
    do {                                                                                           \
        const auto nombrar = [](auto *v) -> decltype((void)v->miembro, nullptr) {                  \
            return nullptr;                                                                        \
        };                                                                                         \
        if (std::is_invocable_v<decltype(nombrar), Clase *>)                                       \
            (nombrables) << QStringLiteral(#miembro);                                              \
    } while (false)

namespace
{

// Per window, which of its controls and state fields code outside it can name.
QMap<QString, QStringList> nombrables()
{
    // Maps a class name to the exposed member names found for it. An empty list is the wanted
    // result, so the map has to tell "checked, nothing exposed" apart from "not in the table at
    // all"; the key carries the first meaning.
    QMap<QString, QStringList> r;

    // operator[] inserts an empty list when the key is new, so the key exists even if no macro
    // below appends to it. sinMiembrosPublicos() relies on that when it calls contains(). The
    // reference is used only inside this block, before the next key is inserted.
    QStringList &opciones = r["APLwOpciones"];
    // Here v is deduced as APLwOpciones*, so the lambda's return type asks for
    // &APLwOpciones::TabBoton. If TabBoton is private or protected, the lambda is not invocable
    // and nothing is added; if it is public, "TabBoton" goes into the list. The lambda is only
    // tested and is not called. An ordinary if is enough, since its branch just appends text and
    // compiles either way.
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, TabBoton);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, TabContenido);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, BotonAceptar);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, ItemCheck);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, ItemText);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, ItemBorde);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, ItemTitulo);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, ItemList);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, ItemListBorde);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, ItemListBoton);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, ItemListTitulo);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, ItemListResultados);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, ItemListResultadosBorde);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, ItemListResultadosLista);
    // The names are written by hand, so a member added to the class is checked only once it has a
    // line here. A name the class does not have also fails substitution and adds nothing, so
    // renaming a member means renaming it here as well.
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, ListView1);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, ListView1Borde);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, ListView1Botones);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, ItemImageFirma);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, ItemImageFirmaBorde);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, ItemImage1);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, ItemImage1Borde);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, BotonFirmaBuscar);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, BotonFirmaQuitar);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, BotonZUVDirInfo);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, BotonZUVDirBuscar);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, BotonZUVInformeEncBuscar);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, BotonZUVInformeEncQuitar);
    // From here on the entries are state rather than controls, but the check is the same. Taking
    // the address works for a field and for a member function that is not overloaded, so a public
    // function with one of these names would be listed too.
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, m_itemListIndice);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, ZUVOPCvItemListTAB);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, m_firmaCambiada);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, ZUVOPCvInformeEncCambiado);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, m_listas);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, m_preferenciaDCMostrar);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, m_pestana);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, m_activado);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, m_faltaValidarLista);
    ANOTAR_SI_NOMBRABLE(opciones, APLwOpciones, m_faltantes);

    // Access belongs to the class, not to the name. BotonAceptar was already checked for
    // APLwOpciones and is checked again here, because it can be private in one class and public in
    // the other.
    QStringList &imagenes = r["APLwImagenes"];
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, BarraBTN_Zoom);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, BarraBTN_ImagenDescargar);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, BarraBTN_ImagenEditar);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, BarraBTN_EdicionCopiar);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, BarraBTN_EdicionPegar);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, BarraBTN_EdicionDeshacer);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, BarraBTN_Tool);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, BarraBTN_FormatoBorde);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, BarraBTN_FormatoColorMCO);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, BarraBTN_FormatoColor);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, BarraBTN_FormatoFuenteN);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, BarraBTN_FormatoFuenteTMCO);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, BarraBTN_FormatoFuenteT);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, BarraBTN_FormatoFuenteTBTN);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, BotonAceptar);
    // Menu containers and their options are separate members, so each has its own line: hiding
    // BarraBTN_FormatoBordeMenu says nothing about BarraBTN_FormatoBordeOPT further down.
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, BarraBTN_FormatoBordeMenu);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, BarraBTN_FormatoColorMenu);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, BarraBTN_FormatoFuenteNMenu);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, BarraBTN_FormatoBordeOPT);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, BarraBTN_FormatoColorOPT);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, BarraBTN_FormatoFuenteNOPT);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, Lienzo);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, LienzoTexto);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, LienzoImagenPegada);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, FormEstado);
    // The order of these lines is the order of names in a failure message. If m_borde and m_color
    // were both public, the row for this class would report "m_borde, m_color".
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, m_modelo);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, m_proceso);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, m_herramienta);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, m_borde);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, m_color);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, m_fuenteNombre);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, m_fuenteTamano);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, m_menuVisible);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, m_desplazando);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, m_desplazarDesde);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, m_dibujando);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, m_pulsadoEnLienzo);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, m_ancla);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, m_previo);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, m_texto);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, m_textoPendiente);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, m_pegadaPendiente);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, m_banda);
    ANOTAR_SI_NOMBRABLE(imagenes, APLwImagenes, m_editor);

    // The key must be spelled exactly like the string in the data row, because the lookup compares
    // text. The macro's second argument is the real type and is checked by the compiler, but
    // nothing ties the key to it until the test runs.
    QStringList &imprimirTodos = r["APLwDocumentosImprimirTodos"];
    ANOTAR_SI_NOMBRABLE(imprimirTodos, APLwDocumentosImprimirTodos, BotonSeleccionar);
    ANOTAR_SI_NOMBRABLE(imprimirTodos, APLwDocumentosImprimirTodos, ListadoFRM);
    ANOTAR_SI_NOMBRABLE(imprimirTodos, APLwDocumentosImprimirTodos, Listado);
    ANOTAR_SI_NOMBRABLE(imprimirTodos, APLwDocumentosImprimirTodos, ItemListTitulo);
    ANOTAR_SI_NOMBRABLE(imprimirTodos, APLwDocumentosImprimirTodos, ItemListBorde);
    ANOTAR_SI_NOMBRABLE(imprimirTodos, APLwDocumentosImprimirTodos, ItemList);
    ANOTAR_SI_NOMBRABLE(imprimirTodos, APLwDocumentosImprimirTodos, ItemListBoton);
    ANOTAR_SI_NOMBRABLE(imprimirTodos, APLwDocumentosImprimirTodos, ItemListResultados);
    ANOTAR_SI_NOMBRABLE(imprimirTodos, APLwDocumentosImprimirTodos, ItemListResultadosLista);
    ANOTAR_SI_NOMBRABLE(imprimirTodos, APLwDocumentosImprimirTodos, BotonImprimir);
    ANOTAR_SI_NOMBRABLE(imprimirTodos, APLwDocumentosImprimirTodos, BotonVerPantalla);
    ANOTAR_SI_NOMBRABLE(imprimirTodos, APLwDocumentosImprimirTodos, m_impresoraPredeterminada);
    ANOTAR_SI_NOMBRABLE(imprimirTodos, APLwDocumentosImprimirTodos, m_impresoraActual);
    // The macro turns the identifier itself into the recorded text, so names with another prefix
    // need no special handling; a failure shows ZUVIMPvItemListINDEX exactly as it is written
    // here.
    ANOTAR_SI_NOMBRABLE(imprimirTodos, APLwDocumentosImprimirTodos, ZUVIMPvItemListINDEX);
    ANOTAR_SI_NOMBRABLE(imprimirTodos, APLwDocumentosImprimirTodos, m_cerrado);

    // Lookup also covers base classes, so a name that is publicly inherited counts as nameable
    // just like one declared in the class itself.
    QStringList &prescripciones = r["APLwPrescripciones"];
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, PrescripcionFRM);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, PrescripcionScroll_V);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, PrescripcionScroll_H);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, Formulario);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, ItemTitulo);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, ItemBorde);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, ItemText);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, ItemListTitulo);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, ItemListBorde);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, ItemList);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, ItemListBoton);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, ItemListResultados);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, ItemListResultadosBorde);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, ItemListResultadosLista);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, ListaDatosMarco);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, ListaDatosFRM);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, ListaDatos);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, ListaDatosBuscarMCO);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, ListaDatosBuscarTXT);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, ListaDatosBuscarBTN);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, FormDatosBarraH);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, BotonAgregar);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, BotonEliminar);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, BotonImprimir);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, BotonGuardar);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, BotonImprimirOpciones);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, BotonImprimirOpcionesLBL);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, BotonImprimirOpcionesOPT);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, BotonImprimirOpcionesBTN);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, m_proceso);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, m_formularioIndice);
    // These three use the address check, which is the stricter of the two for functions: making
    // one of them a public accessor with the same name would put it in the list, while the
    // data-member check would let it pass.
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, ZUVPREvFilas);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, ZUVPREvListas);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, ZUVPREvListaAbierta);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, m_cambios);
    ANOTAR_SI_NOMBRABLE(prescripciones, APLwPrescripciones, m_eligiendo);

    // State in this class is checked under two sets of names: the m_ names near the top by
    // address, and four ZUVFRMv names at the end of the block by the data-member check.
    QStringList &formulario = r["APLwFormulario"];
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, ZUVFRMvListaAbierta);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, m_proceso);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, m_listas);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, m_formularioIndice);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, m_elementoSeleccion);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, TabBoton);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, TabContenido);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, ItemText);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, ItemBorde);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, ItemTitulo);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, ItemIncrementUP);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, ItemIncrementDW);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, ItemList);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, ItemListBorde);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, ItemListBoton);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, ItemListTitulo);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, ItemListBoton2);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, ItemListResultados);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, ItemListResultadosBorde);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, ItemListResultadosLista);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, ItemCheck1);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, VistaPreviaFormulario);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, Formulario_Fondo);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, Formulario_Linea);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, Formulario_TextoF);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, Formulario_TextoP);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, Formulario_TextoPresc);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, Formulario_Titulo1);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, Formulario_Titulo2);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, Formulario_Titulo3);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, BotonGuardar);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, BotonAplicar);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, BotonImprimir);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, BotonImprimirOpciones);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, BotonImprimirOpcionesOPT);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, BotonImprimirOpcionesBTN);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, m_retenerFoco);
    ANOTAR_SI_NOMBRABLE(formulario, APLwFormulario, m_cargando);
    // The data-member check is used because a public function of this name is allowed. For a
    // non-static function, v->ZUVFRMvFormDatosProceso without a call is not a valid expression, so
    // nothing is added; for a public field it is valid, and the name is recorded. The address
    // check would record both.
    ANOTAR_SI_DATO_NOMBRABLE(formulario, APLwFormulario, ZUVFRMvFormDatosProceso);
    ANOTAR_SI_DATO_NOMBRABLE(formulario, APLwFormulario, ZUVFRMvFormularioIndice);
    ANOTAR_SI_DATO_NOMBRABLE(formulario, APLwFormulario, ZUVFRMvElementoSeleccion);
    ANOTAR_SI_DATO_NOMBRABLE(formulario, APLwFormulario, ZUVFRMvListas);

    // The test itself is not a member or a friend by virtue of this function: the lambdas live in
    // a free function, so they get the access that ordinary outside code has.
    QStringList &cie10 = r["ZUVwRefCIE10"];
    ANOTAR_SI_NOMBRABLE(cie10, ZUVwRefCIE10, Label1);
    ANOTAR_SI_NOMBRABLE(cie10, ZUVwRefCIE10, ItemBorde);
    ANOTAR_SI_NOMBRABLE(cie10, ZUVwRefCIE10, ItemText);
    ANOTAR_SI_NOMBRABLE(cie10, ZUVwRefCIE10, ItemBoton);
    ANOTAR_SI_NOMBRABLE(cie10, ZUVwRefCIE10, ListadoFRM);
    ANOTAR_SI_NOMBRABLE(cie10, ZUVwRefCIE10, Listado);
    ANOTAR_SI_NOMBRABLE(cie10, ZUVwRefCIE10, ListadoBorde);
    ANOTAR_SI_NOMBRABLE(cie10, ZUVwRefCIE10, BotonInsertar);
    ANOTAR_SI_NOMBRABLE(cie10, ZUVwRefCIE10, m_hayResultados);
    ANOTAR_SI_NOMBRABLE(cie10, ZUVwRefCIE10, ZUVLCvKX_DOCS_Insertar);

    // The m_ names of this block have to be hidden altogether, while four of them have a
    // counterpart without the prefix at the end of the block that is barred only as a field.
    QStringList &hoja = r["HojaPrescripcion"];
    ANOTAR_SI_NOMBRABLE(hoja, HojaPrescripcion, m_tamanoTwips);
    ANOTAR_SI_NOMBRABLE(hoja, HojaPrescripcion, m_lugarFecha);
    ANOTAR_SI_NOMBRABLE(hoja, HojaPrescripcion, m_lugarPaciente);
    ANOTAR_SI_NOMBRABLE(hoja, HojaPrescripcion, m_lugarTexto);
    ANOTAR_SI_NOMBRABLE(hoja, HojaPrescripcion, FormularioFDO);
    ANOTAR_SI_NOMBRABLE(hoja, HojaPrescripcion, Formulario_TextoF);
    ANOTAR_SI_NOMBRABLE(hoja, HojaPrescripcion, Formulario_TextoP);
    ANOTAR_SI_NOMBRABLE(hoja, HojaPrescripcion, Formulario_TextoPresc);
    ANOTAR_SI_NOMBRABLE(hoja, HojaPrescripcion, Formulario_LineaS);
    ANOTAR_SI_NOMBRABLE(hoja, HojaPrescripcion, Formulario_LineaF);
    ANOTAR_SI_NOMBRABLE(hoja, HojaPrescripcion, Formulario_Titulo);
    ANOTAR_SI_NOMBRABLE(hoja, HojaPrescripcion, Formulario_Linea);
    ANOTAR_SI_NOMBRABLE(hoja, HojaPrescripcion, m_indice);
    ANOTAR_SI_NOMBRABLE(hoja, HojaPrescripcion, m_estilo);
    // With tamanoTwips as a public function the list stays empty; with tamanoTwips as a public
    // field or reference it holds "tamanoTwips" and the row fails. Moving this line to the address
    // check would make the function fail too.
    ANOTAR_SI_DATO_NOMBRABLE(hoja, HojaPrescripcion, tamanoTwips);
    ANOTAR_SI_DATO_NOMBRABLE(hoja, HojaPrescripcion, lugarFecha);
    ANOTAR_SI_DATO_NOMBRABLE(hoja, HojaPrescripcion, lugarPaciente);
    ANOTAR_SI_DATO_NOMBRABLE(hoja, HojaPrescripcion, lugarTexto);

    // construirFila of this same class is expected to be nameable in procedimientosNombrables(),
    // so an empty list here means these members are hidden, not that the whole class is out of
    // reach.
    QStringList &pagina = r["PaginaCampos"];
    ANOTAR_SI_NOMBRABLE(pagina, PaginaCampos, DocumentoPAGmco);
    ANOTAR_SI_NOMBRABLE(pagina, PaginaCampos, DocumentoPAGFirmaFRM);
    ANOTAR_SI_NOMBRABLE(pagina, PaginaCampos, DocumentoPAGFirmaTTL);
    ANOTAR_SI_NOMBRABLE(pagina, PaginaCampos, DocumentoPAGFirmaIMG);
    ANOTAR_SI_NOMBRABLE(pagina, PaginaCampos, DocumentoPAGFirmaL1);
    ANOTAR_SI_NOMBRABLE(pagina, PaginaCampos, DocumentoPAGFirmaL2);
    ANOTAR_SI_NOMBRABLE(pagina, PaginaCampos, DocumentoPAGFirmaSEP);
    ANOTAR_SI_NOMBRABLE(pagina, PaginaCampos, DocumentoLST_ListaFRM);
    ANOTAR_SI_NOMBRABLE(pagina, PaginaCampos, DocumentoLST_ListaLST);
    ANOTAR_SI_NOMBRABLE(pagina, PaginaCampos, DocumentoLST_FechaFRM);
    ANOTAR_SI_NOMBRABLE(pagina, PaginaCampos, DocumentoLST_FechaFCH);
    ANOTAR_SI_NOMBRABLE(pagina, PaginaCampos, m_campoActual);
    ANOTAR_SI_NOMBRABLE(pagina, PaginaCampos, m_campoIndice);
    ANOTAR_SI_NOMBRABLE(pagina, PaginaCampos, m_ordenTab);
    ANOTAR_SI_NOMBRABLE(pagina, PaginaCampos, m_ultimoRect);
    ANOTAR_SI_NOMBRABLE(pagina, PaginaCampos, m_paginaCargada);
    ANOTAR_SI_NOMBRABLE(pagina, PaginaCampos, m_paginaAlto);
    ANOTAR_SI_NOMBRABLE(pagina, PaginaCampos, m_listaIndice);
    ANOTAR_SI_NOMBRABLE(pagina, PaginaCampos, m_arreglos);
    ANOTAR_SI_NOMBRABLE(pagina, PaginaCampos, m_elementos);
    ANOTAR_SI_NOMBRABLE(pagina, PaginaCampos, m_campos);
    ANOTAR_SI_NOMBRABLE(pagina, PaginaCampos, m_eventos);
    // These seven names match seven of the m_ fields above, for instance ZUVDOCvCampoActual and
    // m_campoActual. The field must be out of reach under both spellings, but a function under the
    // ZUVDOCv spelling is accepted.
    ANOTAR_SI_DATO_NOMBRABLE(pagina, PaginaCampos, ZUVDOCvCampoActual);
    ANOTAR_SI_DATO_NOMBRABLE(pagina, PaginaCampos, ZUVDOCvCampoIndice);
    ANOTAR_SI_DATO_NOMBRABLE(pagina, PaginaCampos, ZUVDOCvOrdenTab);
    ANOTAR_SI_DATO_NOMBRABLE(pagina, PaginaCampos, ZUVDOCvUltimoRect);
    ANOTAR_SI_DATO_NOMBRABLE(pagina, PaginaCampos, ZUVDOCvPaginaCargada);
    ANOTAR_SI_DATO_NOMBRABLE(pagina, PaginaCampos, ZUVDOCvPaginaAlto);
    ANOTAR_SI_DATO_NOMBRABLE(pagina, PaginaCampos, ZUVDOCvListaIndice);

    // A short block gives the same kind of result as a long one: the row passes when neither of
    // these two names can be reached, and says nothing about other members of the class.
    QStringList &guardar = r["APLwDocumentosGuardar"];
    ANOTAR_SI_NOMBRABLE(guardar, APLwDocumentosGuardar, BotonGuardar);
    ANOTAR_SI_NOMBRABLE(guardar, APLwDocumentosGuardar, BotonFirmaQuitar);

    QStringList &pendientes = r["APLwDocumentosPendientes"];
    ANOTAR_SI_NOMBRABLE(pendientes, APLwDocumentosPendientes, Listado);
    ANOTAR_SI_NOMBRABLE(pendientes, APLwDocumentosPendientes, ListadoFRM);
    ANOTAR_SI_NOMBRABLE(pendientes, APLwDocumentosPendientes, ListadoBorde);
    ANOTAR_SI_NOMBRABLE(pendientes, APLwDocumentosPendientes, Check1);
    ANOTAR_SI_NOMBRABLE(pendientes, APLwDocumentosPendientes, Check1Texto);
    // The whole identifier is matched, not a prefix. BotonRecuperar must be hidden here, while
    // BotonRecuperar_Click of the same class is required to be nameable in
    // procedimientosNombrables().
    ANOTAR_SI_NOMBRABLE(pendientes, APLwDocumentosPendientes, BotonRecuperar);
    ANOTAR_SI_NOMBRABLE(pendientes, APLwDocumentosPendientes, BotonEliminar);

    QStringList &informe = r["APLwSysRep"];
    ANOTAR_SI_NOMBRABLE(informe, APLwSysRep, m_reporte);
    ANOTAR_SI_NOMBRABLE(informe, APLwSysRep, m_modal);
    ANOTAR_SI_NOMBRABLE(informe, APLwSysRep, m_minimizar);
    ANOTAR_SI_NOMBRABLE(informe, APLwSysRep, m_estado);
    // m_vista must stay hidden, whereas the member vista is expected to be public by
    // procedimientosNombrables(). Making the field public to replace that member would fail this
    // row.
    ANOTAR_SI_NOMBRABLE(informe, APLwSysRep, m_vista);
    ANOTAR_SI_NOMBRABLE(informe, APLwSysRep, m_arrastrada);
    ANOTAR_SI_DATO_NOMBRABLE(informe, APLwSysRep, ZUVLCvFormReport);
    ANOTAR_SI_DATO_NOMBRABLE(informe, APLwSysRep, ZUVLCvFormModal);

    QStringList &principal = r["APLwAPP"];
    // The pair covers one class with both checks: a field called ZUVLCvVentanaMaximizada is
    // refused and a function of that name is accepted, but m_maximizada may not be reachable in
    // either form.
    ANOTAR_SI_DATO_NOMBRABLE(principal, APLwAPP, ZUVLCvVentanaMaximizada);
    ANOTAR_SI_NOMBRABLE(principal, APLwAPP, m_maximizada);

    QStringList &pacientes = r["ModuloPAC"];
    // Only the use of the name as data is refused, so code outside may still call a public
    // function with this name. The three m_ members below must not be nameable at all.
    ANOTAR_SI_DATO_NOMBRABLE(pacientes, ModuloPAC, ZUVPACvFormImagenCambios);
    ANOTAR_SI_NOMBRABLE(pacientes, ModuloPAC, m_foto);
    ANOTAR_SI_NOMBRABLE(pacientes, ModuloPAC, m_adjuntos);
    ANOTAR_SI_NOMBRABLE(pacientes, ModuloPAC, m_listas);

    QStringList &foto = r["FotoPAC"];
    // cambios and m_cambios are different names to the compiler, so both need a line. A public
    // cambios() is accepted by this check; a public field called cambios is not.
    ANOTAR_SI_DATO_NOMBRABLE(foto, FotoPAC, cambios);
    ANOTAR_SI_NOMBRABLE(foto, FotoPAC, m_cambios);
    ANOTAR_SI_NOMBRABLE(foto, FotoPAC, m_form);

    // ListasPAC has its own entry although ModuloPAC is checked for a member called m_listas:
    // hiding that member does not hide what is inside the class ListasPAC.
    QStringList &listas = r["ListasPAC"];
    ANOTAR_SI_NOMBRABLE(listas, ListasPAC, ZUVPACvForm_ItemListINDEX);
    ANOTAR_SI_NOMBRABLE(listas, ListasPAC, m_form);
    ANOTAR_SI_NOMBRABLE(listas, ListasPAC, m_listas);

    QStringList &adjuntos = r["AdjuntosPAC"];
    ANOTAR_SI_NOMBRABLE(adjuntos, AdjuntosPAC, ZUVPACvDocsADJ_DirSelect);
    ANOTAR_SI_NOMBRABLE(adjuntos, AdjuntosPAC, ZUVPACvDocsADJ_DirRaiz);
    ANOTAR_SI_NOMBRABLE(adjuntos, AdjuntosPAC, m_form);
    ANOTAR_SI_NOMBRABLE(adjuntos, AdjuntosPAC, m_iconos);
    // A new key starts here, so names from this line on are filed under PanelImagenes. Appending
    // to the wrong list would still compile, and the failure would then be reported under the
    // wrong class.
    QStringList &panelImagenes = r["PanelImagenes"];
    ANOTAR_SI_NOMBRABLE(panelImagenes, PanelImagenes, PanelImagenesCANT);
    ANOTAR_SI_NOMBRABLE(panelImagenes, PanelImagenes, PanelImagenesLST_FDO);
    ANOTAR_SI_NOMBRABLE(panelImagenes, PanelImagenes, PanelImagenesLST_IMGsel);
    ANOTAR_SI_NOMBRABLE(panelImagenes, PanelImagenes, m_lienzo);
    ANOTAR_SI_NOMBRABLE(panelImagenes, PanelImagenes, m_marcos);
    ANOTAR_SI_NOMBRABLE(panelImagenes, PanelImagenes, m_miniaturas);
    ANOTAR_SI_NOMBRABLE(panelImagenes, PanelImagenes, m_propia);
    ANOTAR_SI_NOMBRABLE(panelImagenes, PanelImagenes, m_lista);
    ANOTAR_SI_NOMBRABLE(panelImagenes, PanelImagenes, m_cantidad);
    ANOTAR_SI_NOMBRABLE(panelImagenes, PanelImagenes, m_seleccion);
    ANOTAR_SI_DATO_NOMBRABLE(panelImagenes, PanelImagenes, ZUVDOCvImagenesCant);
    ANOTAR_SI_DATO_NOMBRABLE(panelImagenes, PanelImagenes, ZUVDOCvImagenSeleccion);

    QStringList &miniatura = r["MiniaturaImagen"];
    ANOTAR_SI_NOMBRABLE(miniatura, MiniaturaImagen, m_imagen);
    ANOTAR_SI_NOMBRABLE(miniatura, MiniaturaImagen, m_ruta);
    // ruta is checked as data while m_ruta above is checked by address, so the path can be offered
    // through a public function but not as a field.
    ANOTAR_SI_DATO_NOMBRABLE(miniatura, MiniaturaImagen, ruta);

    QStringList &panelPrescripciones = r["PanelPrescripciones"];
    ANOTAR_SI_NOMBRABLE(panelPrescripciones, PanelPrescripciones, PanelPrescripcionesLST);
    ANOTAR_SI_NOMBRABLE(panelPrescripciones, PanelPrescripciones, PanelPrescripcionesCANT);
    ANOTAR_SI_NOMBRABLE(panelPrescripciones, PanelPrescripciones, m_propia);
    ANOTAR_SI_NOMBRABLE(panelPrescripciones, PanelPrescripciones, m_lista);

    QStringList &opcion = r["OpcionEditor"];
    // imagen and etiqueta go through the address check, unlike ruta in MiniaturaImagen. A public
    // field or a public, non-overloaded function with either name fails the row, so this class may
    // not simply offer accessors called that.
    ANOTAR_SI_NOMBRABLE(opcion, OpcionEditor, imagen);
    ANOTAR_SI_NOMBRABLE(opcion, OpcionEditor, etiqueta);
    ANOTAR_SI_NOMBRABLE(opcion, OpcionEditor, m_imagen);
    ANOTAR_SI_NOMBRABLE(opcion, OpcionEditor, m_etiqueta);
    // The references taken above end with this function; the caller receives the map with its
    // lists. Its contents were settled by the compiler, so repeated calls give equal maps.
    return r;
}

} // namespace

// The secondary windows keep their controls and state private: other code
// reaches a control by its object name and the state through the documented
// procedures and read-only accessors.
class TstVentanasPrivadas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The check sees a public member: each window's documented procedure can be named.
    void procedimientosNombrables()
    {
        // This is the positive control for the address check. If the macro stopped recognising
        // public members, every list in nombrables() would be empty and sinMiembrosPublicos()
        // would pass without proving anything; this slot would fail instead.
        QStringList n;
        // The procedures chosen here must not be overloaded: the address of an overloaded name has
        // no single type, so the macro would skip it and the comparison below would fail although
        // the member is public.
        ANOTAR_SI_NOMBRABLE(n, APLwOpciones, proUI_Inicializar);
        ANOTAR_SI_NOMBRABLE(n, APLwImagenes, proIMG_Ajustar);
        ANOTAR_SI_NOMBRABLE(n, APLwDocumentosImprimirTodos, proImpresoraEstablecer);
        ANOTAR_SI_NOMBRABLE(n, APLwPrescripciones, proFormDatos_Nuevo);
        ANOTAR_SI_NOMBRABLE(n, APLwFormulario, proFormDatos_Guardar);
        ANOTAR_SI_NOMBRABLE(n, ZUVwRefCIE10, proBuscarDx_proPUT_LoadListado);
        ANOTAR_SI_NOMBRABLE(n, HojaPrescripcion, aplicar);
        ANOTAR_SI_NOMBRABLE(n, APLwDocumentosGuardar, registrar);
        ANOTAR_SI_NOMBRABLE(n, APLwDocumentosPendientes, BotonRecuperar_Click);
        ANOTAR_SI_NOMBRABLE(n, APLwSysRep, vista);
        ANOTAR_SI_NOMBRABLE(n, PaginaCampos, construirFila);
        ANOTAR_SI_NOMBRABLE(n, PanelImagenes, proModulo_Imagen_AgregarMiniatura);
        ANOTAR_SI_NOMBRABLE(n, MiniaturaImagen, setImagen);
        ANOTAR_SI_NOMBRABLE(n, PanelPrescripciones, agregar);
        ANOTAR_SI_NOMBRABLE(n, OpcionEditor, poner);
        // The comparison includes order and length, so the expected names follow the macro lines
        // above one for one. Adding, removing or moving a macro line requires the same change
        // here.
        QCOMPARE(
            n, (QStringList{"proUI_Inicializar", "proIMG_Ajustar", "proImpresoraEstablecer",
                            "proFormDatos_Nuevo", "proFormDatos_Guardar",
                            "proBuscarDx_proPUT_LoadListado", "aplicar", "registrar",
                            "BotonRecuperar_Click", "vista", "construirFila",
                            "proModulo_Imagen_AgregarMiniatura", "setImagen", "agregar", "poner"}));
    }

    // The data-member check sees a public field and passes over an accessor.
    void datosNombrables()
    {
        // A local struct with public members gives the data-member check known cases that do not
        // depend on the windows. Only the type is used; no ConCampo object is created.
        struct ConCampo {
            int campo = 0;
            // C++ has no pointer to a member of reference type, so the address check cannot record
            // this field. Reading it through v-> is valid, which is why the data-member check
            // covers references.
            int &referencia = campo;
            int accesor() const { return campo; }
        };
        QStringList n;
        ANOTAR_SI_DATO_NOMBRABLE(n, ConCampo, campo);
        ANOTAR_SI_DATO_NOMBRABLE(n, ConCampo, referencia);
        // accesor is public, and the address check would record it. It is left out here because
        // naming a non-static member function without calling it is not a valid expression, so the
        // result is just "campo" and "referencia".
        ANOTAR_SI_DATO_NOMBRABLE(n, ConCampo, accesor);
        QCOMPARE(n, (QStringList{"campo", "referencia"}));
    }

    void sinMiembrosPublicos_data()
    {
        // Qt Test pairs this slot with sinMiembrosPublicos() through the _data suffix and runs
        // that slot once per row. The column name and type must match the QFETCH there.
        QTest::addColumn<QString>("ventana");
        // The first string labels the row in the test output and the second is the key to look up.
        // A new block in nombrables() needs a row here, because only the names given by rows are
        // verified.
        QTest::newRow("APLwOpciones") << QString("APLwOpciones");
        QTest::newRow("APLwImagenes") << QString("APLwImagenes");
        QTest::newRow("APLwDocumentosImprimirTodos") << QString("APLwDocumentosImprimirTodos");
        QTest::newRow("APLwPrescripciones") << QString("APLwPrescripciones");
        QTest::newRow("APLwFormulario") << QString("APLwFormulario");
        QTest::newRow("ZUVwRefCIE10") << QString("ZUVwRefCIE10");
        QTest::newRow("HojaPrescripcion") << QString("HojaPrescripcion");
        QTest::newRow("PaginaCampos") << QString("PaginaCampos");
        QTest::newRow("APLwDocumentosGuardar") << QString("APLwDocumentosGuardar");
        QTest::newRow("APLwDocumentosPendientes") << QString("APLwDocumentosPendientes");
        QTest::newRow("APLwSysRep") << QString("APLwSysRep");
        QTest::newRow("APLwAPP") << QString("APLwAPP");
        QTest::newRow("ModuloPAC") << QString("ModuloPAC");
        QTest::newRow("FotoPAC") << QString("FotoPAC");
        QTest::newRow("ListasPAC") << QString("ListasPAC");
        QTest::newRow("AdjuntosPAC") << QString("AdjuntosPAC");
        QTest::newRow("PanelImagenes") << QString("PanelImagenes");
        QTest::newRow("MiniaturaImagen") << QString("MiniaturaImagen");
        QTest::newRow("PanelPrescripciones") << QString("PanelPrescripciones");
        QTest::newRow("OpcionEditor") << QString("OpcionEditor");
    }
    void sinMiembrosPublicos()
    {
        QFETCH(QString, ventana);
        const QMap<QString, QStringList> todos = nombrables();
        // value() returns an empty list for an unknown key, which would look like a pass. Checking
        // the key first makes a misspelled row, or a row without a block in nombrables(), fail.
        QVERIFY(todos.contains(ventana));
        // The joined names become the failure message, so one run shows all the exposed members
        // recorded for this class instead of only the first.
        QVERIFY2(todos.value(ventana).isEmpty(), qPrintable(todos.value(ventana).join(", ")));
    }
};

// Supplies main(), which creates the test object and runs its slots. The class is declared in a
// .cpp file with Q_OBJECT, so the generated .moc has to be included after it for the meta-object
// code to be built.
QTEST_MAIN(TstVentanasPrivadas)
#include "tst_ventanasprivadas.moc"
