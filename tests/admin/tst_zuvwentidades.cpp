/*
 * Drives the payers' window against a real fixture store: listing and searching, field input,
 * saving, deleting, permissions, duplicates, unsaved changes and changes made by other
 * workstations. One store serves the whole run, and init brings it back to the single payer "0"
 * and resets the session and the recorded messages. Answers to message boxes are queued before the
 * action that asks, and the texts shown are compared afterwards. Rights and payers are normally
 * set before the window is made, which reads them on opening. Many checks use the form's state: 1
 * for a new payer, 2 for a stored one, 0 for neither.
 */
#include "CatalogoPrueba.h"

#include "admin/ReglasEntidades.h"
#include "admin/ZUVwEntidades.h"
#include "app/Programa.h"
#include "core/Lanzador.h"
#include "core/RegistroAusente.h"
#include "core/Textos.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "fixtures/CajasReales.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/OtraEstacion.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Rejilla.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

#include <memory>

using admin::ZUVwEntidades;
using namespace CatalogoPrueba;

class TstZUVwEntidades : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    std::function<int(QDialog &)> m_alEjecutar; // the fixture's: keeps the error windows

    // The platform belongs to the fixture, so the reference is good for as long as m_clinica
    // lives.
    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }

    // Name and active flag are variants so that a test can store a null in either.
    bool entidad(const QString &id, const QVariant &nombre, const QVariant &activo = true)
    {
        return m_clinica->ejecutar(
            "INSERT INTO Entidades (NoIdentificacion, Nombre, Activo) VALUES (?, ?, ?)",
            {id, nombre, activo});
    }

    // The column name is joined into the query because a placeholder can stand for a value but not
    // for a column; it comes from the tests' own literals. A null result means either an empty
    // column or no such row, so tests that care also check cuenta.
    QVariant guardado(const QString &id, const QString &columna) const
    {
        return data::Bd::consultar(
                   m_clinica->cadenaDatos(),
                   "SELECT " + columna + " FROM Entidades WHERE NoIdentificacion = ?", {id})
            .valor(0, columna);
    }

    // A failed query gives -1, which no test expects, so it cannot pass for an empty table.
    int cuenta() const
    {
        const data::ResultadoBd r =
            data::Bd::consultar(m_clinica->cadenaDatos(), "SELECT COUNT(*) FROM Entidades");
        return r.ok && !r.vacio() ? r.filas.first().value(0).toInt() : -1;
    }

    // Writes to the shared session. Tests call it before making the window, so that the buttons
    // and fields are set up with these rights.
    static void derechos(bool crear, bool editar, bool eliminar)
    {
        data::Sesion &s = data::sesion();
        s.ZUVGLvPermisoEntidadesCrear = crear;
        s.ZUVGLvPermisoEntidadesEditar = editar;
        s.ZUVGLvPermisoEntidadesEliminar = eliminar;
    }

    static qint64 colorBorde(QWidget *w, int n)
    {
        return hijo<QFrame>(w, QString("ItemBorde(%1)").arg(n))
            ->property("BorderColor")
            .toLongLong();
    }
    // Rows count from 1, and indexOf gives -1 for a key that is not listed, so 0 means "no row".
    // That is also what the list reports when nothing is selected.
    static int filaDe(QWidget *w, const QString &clave)
    {
        return columnaLista(w, "DataKey").indexOf(clave) + 1;
    }
    // The form as locked, by its colours.
    static bool bloqueado(QWidget *w)
    {
        // All ten fields have to be disabled and have both their title and their border in the
        // locked colours; one that differs makes the answer false.
        bool r = true;
        for (int n = 1; n <= 10; ++n) {
            auto *t = hijo<QLabel>(w, QString("ItemTitulo(%1)").arg(n));
            r = r && !campo(w, n)->isEnabled() &&
                ui::vbColor(t->palette().color(QPalette::WindowText)) == 12632256 &&
                colorBorde(w, n) == 16250356;
        }
        return r;
    }
    // Two payers stored, listed by a window made after: shown, with the
    // first one's row clicked.
    bool dosConLaPrimera(std::unique_ptr<ZUVwEntidades> &w)
    {
        // The payers go in before the window is made, because its list is filled on opening.
        if (!entidad("900123", "Nueva Eps") || !entidad("900456", "Otra Eps"))
            return false;
        w = std::make_unique<ZUVwEntidades>();
        if (!activa(*w))
            return false;
        elegirFila(*w, "900123");
        // The lambda takes a plain pointer, as the unique_ptr is the caller's and stays its owner.
        ZUVwEntidades *v = w.get();
        return QTest::qWaitFor([v] { return campo(v, 2)->text() == "Nueva Eps"; });
    }

    // The list's row of `clave`, clicked at its centre through the window.
    static void elegirFila(ZUVwEntidades &w, const QString &clave)
    {
        auto *lista = hijo<ui::Rejilla>(&w, "ListaDatos");
        // The model counts rows from 0 and filaDe from 1. The key has to be listed: a 0 from
        // filaDe would give row -1, which has no place to click.
        const QRect r = lista->visualRect(lista->model()->index(filaDe(&w, clave) - 1, 1));
        // The click goes to the window and not to the list, so it takes the path of a real one,
        // with the change of focus and the checks made on leaving a field. The position therefore
        // has to be in window coordinates.
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {},
                          lista->viewport()->mapTo(&w, r.center()));
    }

    // Focus moves between fields only in an active window, so tests that depend on leaving a field
    // or on focusWidget call this first.
    static bool activa(QWidget &w)
    {
        w.show();
        QApplication::setActiveWindow(&w);
        return QTest::qWaitForWindowActive(&w);
    }

    // The texts are set without moving the focus, so the checks made on leaving a field do not run
    // and are left to the save.
    static void llenar(ZUVwEntidades &w, const QString &id, const QString &nombre)
    {
        campo(&w, 1)->setText(id);
        campo(&w, 2)->setText(nombre);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(app::instalarPrograma().isEmpty());
        // Kept so that init can put it back after a test has set its own handler.
        m_alEjecutar = plataforma().alEjecutar;
    }

    void init()
    {
        // Payer "0" stays, which is why the counts in these tests start at 1.
        QVERIFY(m_clinica->ejecutar("DELETE FROM Entidades WHERE NoIdentificacion <> '0'"));
        // The session is cleared first and then filled; the other way round, the connection and
        // the rights would be lost.
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvUsuarioNombre = "Administrador";
        s.ZUVGLvPermisoEntidadesAcceso = true;
        derechos(true, true, true);
        plataforma().mensajes.clear();
        plataforma().respuestas.clear();
        plataforma().dialogos.clear();
        // The handler of the test teclas refers to that test's local variables and must not
        // outlive it.
        plataforma().alEjecutar = m_alEjecutar;
        QFile::remove(m_clinica->programa() + "SE.log");
    }

    void abreEnNuevaEntidad()
    {
        ZUVwEntidades w;
        QCOMPARE(w.windowTitle(), QString("Entidades"));
        QCOMPARE(w.size(), QSize(1004, 602));
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 1);
        QCOMPARE(campo(&w, 10)->text(), QString("Disponible"));
        QVERIFY(boton(&w, "BotonAgregar")->isEnabled());
        QVERIFY(!boton(&w, "BotonEliminar")->isEnabled());
        QVERIFY(boton(&w, "BotonGuardar")->isEnabled());
        QCOMPARE(boton(&w, "BotonGuardar")->text(), QString("Guardar"));
        QVERIFY(!w.ZUVCATvFormDatosCambios());
        // Required titles 1, 2 and 10; the EPS code stays optional in this program.
        for (int n : {1, 2, 6, 10}) {
            auto *t = hijo<QLabel>(&w, QString("ItemTitulo(%1)").arg(n));
            QCOMPARE(ui::vbColor(t->palette().color(QPalette::WindowText)),
                     ui::ColorVB(n == 6 ? 12431016 : 7692887));
        }
        QCOMPARE(hijo<QFrame>(&w, "FormBorder")->geometry(), w.rect());
    }

    // The window opens with the focus on its list; the Tab key takes the
    // focus on and shows no payer: the window stays on its new payer until
    // one is chosen, by the arrow key or the mouse.
    void focoEnLaListaNoMuestra()
    {
        ZUVwEntidades w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *lista = hijo<ui::Rejilla>(&w, "ListaDatos");
        lista->setFocus(Qt::ActiveWindowFocusReason);
        QVERIFY(lista->hasFocus());
        QTest::keyClick(lista, Qt::Key_Tab);
        QVERIFY(!lista->hasFocus());
        // Still a new payer with no row selected, so leaving the list did not load its first row.
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 1);
        QCOMPARE(lista->filaSeleccionada(), 0);
        QVERIFY(!boton(&w, "BotonEliminar")->isEnabled());
        lista->setFocus(Qt::BacktabFocusReason);
        // From no selection, the arrow key goes to the first row and loads it.
        QTest::keyClick(lista, Qt::Key_Down);
        QCOMPARE(lista->filaSeleccionada(), 1);
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 2);
    }

    void listaActivasPrimeroYBusqueda()
    {
        QVERIFY(entidad("900123", "Nueva Eps"));
        QVERIFY(entidad("800555", "Salud Norte"));
        QVERIFY(entidad("900777", "Ártica", false));
        QVERIFY(entidad("700", QVariant(), true));
        QVERIFY(entidad("701", "Zeta", QVariant()));
        QVERIFY(entidad("702", "Éxito"));
        ZUVwEntidades w;
        // Active payers come first, then the others, and a null active flag counts as not active.
        // Each group is in order of name without regard to accents; a null name is shown empty and
        // sorts first. So rows 1 to 5 are active, and 6 and 7 are not.
        QCOMPARE(columnaLista(&w, "DataValue"), (QStringList{"", "Éxito", "Nueva Eps", "Particular",
                                                             "Salud Norte", "Ártica", "Zeta"}));
        auto *lista = hijo<ui::Rejilla>(&w, "ListaDatos");
        const int valor = lista->columna("DataValue");
        QVERIFY(!lista->columnaVisible(lista->columna("DataKey")));
        QVERIFY(lista->horizontalHeader()->isHidden());
        // The position given by indice is one higher than the number iconoCelda returns for the
        // same picture.
        const int off = lista->imagenes().indice("icoEstadoOFF") - 1;
        QCOMPARE(lista->iconoCelda(6, valor), off);
        QCOMPARE(ui::vbColor(lista->colorCelda(7, valor)), ui::ColorVB(12632256));
        QVERIFY(lista->iconoCelda(2, valor) != off);
        QVERIFY(ui::vbColor(lista->colorCelda(2, valor)) != 12632256);

        auto *buscar = hijo<QLineEdit>(&w, "ListaDatosBuscarTXT");
        auto *borrar = boton(&w, "ListaDatosBuscarBTN");
        // The search looks in the identification too, although that column is hidden, and it finds
        // payers that are not active.
        buscar->setText("900");
        QCOMPARE(columnaLista(&w, "DataKey"), (QStringList{"900123", "900777"}));
        QVERIFY(!borrar->isHidden());
        buscar->setText("NORTE");
        QCOMPARE(columnaLista(&w, "DataValue"), QStringList{"Salud Norte"});
        // Blanks alone count as no search: all seven rows return and the clear button hides.
        buscar->setText("   ");
        QCOMPARE(columnaLista(&w, "DataKey").size(), 7);
        QVERIFY(borrar->isHidden());
        buscar->setText("norte");
        borrar->click();
        QVERIFY(buscar->text().isEmpty());
        QVERIFY(borrar->isHidden());
        QCOMPARE(columnaLista(&w, "DataKey").size(), 7);

        // F5 reads the store again and lists every row; the box keeps its text.
        QVERIFY(entidad("703", "Norte Nuevo"));
        // With this text two rows would match. After F5 there are eight, the seven from before and
        // the new one, so the reload lists everything although the box still holds "norte".
        buscar->setText("norte");
        QTest::keyClick(buscar, Qt::Key_F5);
        QCOMPARE(columnaLista(&w, "DataKey").size(), 8);
        QCOMPARE(buscar->text(), QString("norte"));
        QVERIFY(!borrar->isHidden());
    }

    void camposNumericos_data()
    {
        QTest::addColumn<int>("n");
        for (int n : {1, 4, 8, 9})
            QTest::addRow("campo %d", n) << n;
    }
    void camposNumericos()
    {
        QFETCH(int, n);
        ZUVwEntidades w;
        QLineEdit *e = campo(&w, n);
        QTest::keyClicks(e, "12.345-6");
        QCOMPARE(e->text(), QString("12.345-6"));
        e->clear();
        // Typed characters are judged one by one, so the bad ones drop out and the digits stay.
        QTest::keyClicks(e, "1a 2'3x");
        QCOMPARE(e->text(), QString("123"));
        e->clear();
        // A paste is judged as a whole: one bad character and nothing of it enters.
        e->insert("12a3"); // pasted
        QCOMPARE(e->text(), QString());
        e->insert("12'3");
        QCOMPARE(e->text(), QString());
        // Too long a number is not refused but cut to the field's length.
        e->insert("123456789012345678901234567890");
        QCOMPARE(e->text().size(), e->maxLength());
    }

    void textoPegado()
    {
        ZUVwEntidades w;
        // The tab, the control character and the delete character are dropped from the paste,
        // while the ordinary blanks stay.
        campo(&w, 3)->insert(QString("Calle\t10\x01 # 5") + QChar(0x7f));
        QCOMPARE(campo(&w, 3)->text(), QString("Calle10 # 5"));
        // An apostrophe is swallowed when typed; a pasted or preset one is kept, as
        // guardaNuevaYModifica relies on.
        QTest::keyClicks(campo(&w, 7), "O'Higgins");
        QCOMPARE(campo(&w, 7)->text(), QString("OHiggins"));
        campo(&w, 2)->insert(QString(60, 'x'));
        QCOMPARE(campo(&w, 2)->text().size(), 50);
    }

    // Invisible characters would make a payer's name pass for another.
    void nombreInvisible_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("valido");
        QTest::addRow("espacio de ancho cero") << QString::fromUtf8("Sura\u200B") << false;
        // This character turns the reading direction, so the letters after it are displayed
        // backwards and read as an ordinary name.
        QTest::addRow("marca de dirección") << QString::fromUtf8("\u202EaruS") << false;
        QTest::addRow("unión de palabras") << QString::fromUtf8("Su\u2060ra") << false;
        QTest::addRow("guion invisible") << QString::fromUtf8("Su\u00ADra") << false;
        QTest::addRow("tildes y ñ") << QString::fromUtf8("Compañía Médica") << true;
    }
    void nombreInvisible()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, valido);
        ZUVwEntidades w;
        campo(&w, 1)->setText("777");
        campo(&w, 2)->insert(nombre); // as pasted
        QCOMPARE(w.proFormDatos_Guardar(), valido);
        // Payer "0" is there from the start: 2 means the new one was stored, 1 that nothing was.
        QCOMPARE(cuenta(), valido ? 2 : 1);
        QCOMPARE(plataforma().textos(),
                 valido ? QStringList() : QStringList{admin::ReglasEntidades::kNombreInvalido});
        // The border of field 2 has this colour exactly when the name was refused.
        QCOMPARE(colorBorde(&w, 2) == 5987062, !valido);
        if (valido)
            QCOMPARE(guardado("777", "Nombre").toString(), nombre);
    }

    void correo_data()
    {
        QTest::addColumn<QString>("correo");
        QTest::addColumn<bool>("valido");
        QTest::addRow("completo") << "a@b.co" << true;
        QTest::addRow("punto antes") << "ab.co@x" << false;
        QTest::addRow("sin punto") << "a@b" << false;
        QTest::addRow("sin arroba") << "ab.co" << false;
        QTest::addRow("vacío") << "" << true;
        QTest::addRow("blancos") << "   " << true;
    }
    void correo()
    {
        QFETCH(QString, correo);
        QFETCH(bool, valido);
        ZUVwEntidades w;
        llenar(w, "555", "Correo Prueba");
        campo(&w, 5)->setText(correo);
        QCOMPARE(w.proFormDatos_Guardar(), valido);
        // A bad address is only marked on its field; no message box is shown, unlike an invalid
        // name.
        QVERIFY(plataforma().mensajes.isEmpty());
        QCOMPARE(colorBorde(&w, 5) == 5987062, !valido);
        QCOMPARE(cuenta(), valido ? 2 : 1);
        if (valido) {
            // An address of blanks passes like an empty one and is stored as null, not as blanks.
            if (correo.trimmed().isEmpty())
                QVERIFY(guardado("555", "CorreoE").isNull());
            else
                QCOMPARE(guardado("555", "CorreoE").toString(), correo);
            QCOMPARE(boton(&w, "BotonGuardar")->text(), QString("Guardado"));
        } else {
            QCOMPARE(boton(&w, "BotonGuardar")->text(), QString("Guardar"));
        }
    }

    void guardaNuevaYModifica()
    {
        ZUVwEntidades w;
        llenar(w, "900100", "  nueva eps  ");
        // On a new payer the save tidies the fields: blanks trimmed, capital initials, the code in
        // capitals and the e-mail in small letters. The lines below check what reached the store.
        campo(&w, 6)->setText("eps01");
        campo(&w, 5)->setText("A@B.CO");
        campo(&w, 3)->setText("cra 7 o'higgins"); // pasted apostrophe, stored as typed
        QVERIFY(w.proFormDatos_Guardar());
        QCOMPARE(guardado("900100", "Nombre").toString(), QString("Nueva Eps"));
        QCOMPARE(guardado("900100", "RNumero").toString(), QString("EPS01"));
        QCOMPARE(guardado("900100", "CorreoE").toString(), QString("a@b.co"));
        QCOMPARE(guardado("900100", "Direccion").toString(), QString("Cra 7 O'higgins"));
        QVERIFY(guardado("900100", "Telefono").isNull());
        QVERIFY(guardado("900100", "Activo").toBool());
        // A save that succeeds leaves this pending refresh in the session, and so does a delete; a
        // cancelled delete leaves 0.
        QCOMPARE(data::sesion().refrescoPendiente(), 5);
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 2);
        QCOMPARE(boton(&w, "BotonGuardar")->text(), QString("Guardado"));
        QVERIFY(columnaLista(&w, "DataKey").contains("900100"));

        // A first change after saving brings the button's text back from "Guardado" to "Guardar".
        // The payer is a stored one now, so the code stays in small letters.
        campo(&w, 6)->setText("eps02");
        QVERIFY(w.ZUVCATvFormDatosCambios());
        QCOMPARE(boton(&w, "BotonGuardar")->text(), QString("Guardar"));
        QVERIFY(w.proFormDatos_Guardar());
        QCOMPARE(guardado("900100", "RNumero").toString(), QString("eps02"));

        // A new identification: the row found by the loaded one changes.
        campo(&w, 1)->setText("900101");
        // A disabled label gets no mouse clicks, so the picture is enabled by hand before the
        // click that switches the payer to "No disponible".
        hijo<QLabel>(&w, "ItemImagen(10)")->setEnabled(true);
        QTest::mouseClick(hijo<QLabel>(&w, "ItemImagen(10)"), Qt::LeftButton);
        QCOMPARE(campo(&w, 10)->text(), QString("No disponible"));
        QVERIFY(w.proFormDatos_Guardar());
        QVERIFY(guardado("900100", "Nombre").isNull());
        QCOMPARE(guardado("900101", "Nombre").toString(), QString("Nueva Eps"));
        QVERIFY(!guardado("900101", "Activo").toBool());
        // Still payer "0" and this one: the change of identification updated the row and did not
        // add a second.
        QCOMPARE(cuenta(), 2);
        QCOMPARE(w.valorCargado(1), QString("900101"));
    }

    // A name that already exists is caught twice over, on leaving the field and on saving. "No"
    // returns to the field with its text untouched; "Yes" drops what was typed and loads the
    // existing payer.
    void repetidoAlSalirYAlGuardar()
    {
        QVERIFY(entidad("900123", "Nueva Eps"));
        ZUVwEntidades w;
        QVERIFY(activa(w));
        campo(&w, 1)->setFocus();
        QTest::keyClicks(campo(&w, 1), "555");
        campo(&w, 2)->setFocus();
        // Differs from the stored name only in case and outer blanks, which do not count.
        QTest::keyClicks(campo(&w, 2), " nueva EPS ");
        plataforma().respuestas.enqueue(ui::Respuesta::No);
        campo(&w, 3)->setFocus();
        const QString repetido = "¡Upps lo siento!, no te puedo dejar seguir; al parecer ya "
                                 "existe ¿quieres que te la muestre?";
        QCOMPARE(plataforma().textos(), QStringList{repetido});
        // The focus may come back a moment after the box is answered, hence the retrying
        // comparison.
        QTRY_COMPARE(QApplication::focusWidget(), campo(&w, 2));
        QCOMPARE(campo(&w, 2)->text(), QString(" nueva EPS "));

        // Ctrl+G with the focus still in the field: caught again; Yes shows the other payer.
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        QTest::keyClick(campo(&w, 2), Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(plataforma().textos(), (QStringList{repetido, repetido}));
        QCOMPARE(campo(&w, 1)->text(), QString("900123"));
        QCOMPARE(campo(&w, 2)->text(), QString("Nueva Eps"));
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 2);
        // Payer "0" and the stored one: the payer typed as 555 was not saved on the way.
        QCOMPARE(cuenta(), 2);

        // Modifying a payer without changing its key passes.
        campo(&w, 2)->setFocus();
        // The match is the payer on the form itself, so no third message appears.
        campo(&w, 2)->setText("NUEVA EPS");
        campo(&w, 3)->setFocus();
        QCOMPARE(plataforma().mensajes.size(), 2);

        // "particular" typed as a new payer is offered as the existing one.
        w.proFormDatos_Nuevo();
        llenar(w, "556", "particular");
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        // The save reports false even though the offer was accepted, since nothing was stored; the
        // form has just moved to payer "0".
        QVERIFY(!w.proFormDatos_Guardar());
        QCOMPARE(campo(&w, 2)->text(), QString("Particular"));
        QCOMPARE(campo(&w, 1)->text(), QString("0"));
        QCOMPARE(cuenta(), 2);
    }

    void particularNoCambia()
    {
        ZUVwEntidades w;
        w.proFormDatos_Mostrar("NoIdentificacion", "0");
        campo(&w, 3)->setText("Otra calle");
        const QString fijo = "¡No puede ser! la información de 'Particular' no se puede modificar";
        QVERIFY(!w.proFormDatos_Guardar());
        QCOMPARE(plataforma().textos(), QStringList{fijo});
        QCOMPARE(plataforma().mensajes.first().mensaje.icono, ui::IconoMensaje::Critico);
        QVERIFY(guardado("0", "Direccion").isNull());
        QCOMPARE(campo(&w, 3)->text(), QString("Otra calle"));
        // A "Yes" is ready in case the delete asks for confirmation. The second fixed message
        // shows that it is refused without asking.
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        w.proFormDatos_Eliminar();
        QCOMPARE(plataforma().textos(), (QStringList{fijo, fijo}));
        QCOMPARE(cuenta(), 1);

        // Agregar afterwards saves a new payer.
        plataforma().respuestas.enqueue(ui::Respuesta::No);
        boton(&w, "BotonAgregar")->click();
        QCOMPARE(plataforma().textos().last(), QString("¡Oh oh! usted realizó algunos cambios "
                                                       "¿desea guardarlos?"));
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 1);
        llenar(w, "557", "Sura");
        QVERIFY(w.proFormDatos_Guardar());
        QCOMPARE(cuenta(), 2);
    }

    void eliminaYVuelveANueva()
    {
        QVERIFY(entidad("900123", "Nueva Eps"));
        ZUVwEntidades w;
        auto *lista = hijo<ui::Rejilla>(&w, "ListaDatos");
        // Selecting the row loads its payer into the form, which is what enables the delete
        // button.
        lista->setFilaSeleccionada(filaDe(&w, "900123"));
        QCOMPARE(campo(&w, 2)->text(), QString("Nueva Eps"));
        QVERIFY(boton(&w, "BotonEliminar")->isEnabled());

        // The answer "No" must leave everything as it was: the row, the button's text and the
        // session's pending refresh.
        plataforma().respuestas.enqueue(ui::Respuesta::No);
        boton(&w, "BotonEliminar")->click();
        QCOMPARE(plataforma().textos(),
                 QStringList{"¿Está seguro de eliminar la información de 'Nueva Eps'?"});
        QCOMPARE(cuenta(), 2);
        QCOMPARE(boton(&w, "BotonEliminar")->text(), QString("Eliminar"));
        QCOMPARE(data::sesion().refrescoPendiente(), 0);

        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        QTest::keyClick(&w, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(cuenta(), 1);
        QCOMPARE(data::sesion().refrescoPendiente(), 5);
        // With its payer gone the form returns to a new one, and the list is read again.
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 1);
        QCOMPARE(columnaLista(&w, "DataKey"), QStringList{"0"});
        QCOMPARE(boton(&w, "BotonEliminar")->text(), QString("Eliminar"));
        // Nothing is loaded any more: a forced delete does nothing.
        plataforma().mensajes.clear();
        w.proFormDatos_Eliminar();
        QVERIFY(plataforma().mensajes.isEmpty());
    }

    void eliminadaEnOtraConexion()
    {
        QVERIFY(entidad("900123", "Nueva Eps"));
        QVERIFY(entidad("900124", "Otra Eps"));
        ZUVwEntidades w;
        w.proFormDatos_Mostrar("NoIdentificacion", "900123");
        // The row goes behind the window's back, while the form still shows it.
        QVERIFY(m_clinica->ejecutar("DELETE FROM Entidades WHERE NoIdentificacion = '900123'"));
        campo(&w, 3)->setText("Calle 1");
        // Another workstation's doing: the one gone-record message, no
        // error window, and what was typed stays.
        QVERIFY(!w.proFormDatos_Guardar());
        QCOMPARE(m_clinica->erroresMostrados().size(), 0);
        QCOMPARE(plataforma().textos().last(),
                 core::textoRegistroAusente("la entidad 'Nueva Eps'"));
        QCOMPARE(boton(&w, "BotonGuardar")->text(), QString("Guardar"));
        // The typed text still counts as unsaved although its row is gone, so a later move asks
        // before dropping it.
        QVERIFY(w.ZUVCATvFormDatosCambios());
        QCOMPARE(campo(&w, 3)->text(), QString("Calle 1"));
        QVERIFY(!columnaLista(&w, "DataKey").contains("900123"));
        QVERIFY(guardado("900123", "Nombre").isNull());

        // The same for a delete: the confirmation is answered with "Yes", and it is then that the
        // row turns out to be missing.
        w.proFormDatos_Mostrar("NoIdentificacion", "900124");
        QVERIFY(m_clinica->ejecutar("DELETE FROM Entidades WHERE NoIdentificacion = '900124'"));
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        w.proFormDatos_Eliminar();
        QCOMPARE(m_clinica->erroresMostrados().size(), 0);
        QCOMPARE(plataforma().textos().last(), core::textoRegistroAusente("la entidad 'Otra Eps'"));
        QCOMPARE(boton(&w, "BotonEliminar")->text(), QString("Eliminar"));
    }

    // Without the access right the factory returns no window at all and tells the user why.
    void sinAccesoNoHayVentana()
    {
        data::sesion().ZUVGLvPermisoEntidadesAcceso = false;
        QCOMPARE(core::crearVentana(core::VentanaEntidades, nullptr), nullptr);
        QCOMPARE(plataforma().textos(), QStringList{core::kSinPermiso});
    }

    void sinCrear()
    {
        QVERIFY(entidad("900123", "Nueva Eps"));
        derechos(false, true, true);
        ZUVwEntidades w;
        // Neither new nor stored: without the right to create, the window opens with no payer and
        // a locked form.
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 0);
        QVERIFY(!boton(&w, "BotonAgregar")->isEnabled());
        QVERIFY(!boton(&w, "BotonGuardar")->isEnabled());
        QVERIFY(bloqueado(&w));
        // The shortcut obeys the same right as the disabled button.
        QTest::keyClick(&w, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 0);
        // Forced by the test: a new record cannot be saved all the same.
        w.proFormDatos_Nuevo();
        llenar(w, "555", "Forzada");
        // The right is checked again on saving, so calling the save directly does not get past the
        // disabled button.
        QVERIFY(!w.proFormDatos_Guardar());
        QCOMPARE(plataforma().textos(), QStringList{core::kSinPermiso});
        QCOMPARE(cuenta(), 2);
    }

    void editarSinEliminar()
    {
        QVERIFY(entidad("900123", "Nueva Eps"));
        derechos(true, true, false);
        ZUVwEntidades w;
        w.proFormDatos_Mostrar("NoIdentificacion", "900123");
        QVERIFY(!boton(&w, "BotonEliminar")->isEnabled());
        QVERIFY(boton(&w, "BotonGuardar")->isEnabled());
        QVERIFY(!bloqueado(&w));
        // The queued "Yes" would confirm a delete; the single message shows that the missing right
        // stops it before the question.
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        w.proFormDatos_Eliminar();
        QCOMPARE(plataforma().textos(), QStringList{core::kSinPermiso});
        QCOMPARE(cuenta(), 2);
    }

    void sinEditar()
    {
        QVERIFY(entidad("900123", "Nueva Eps"));
        derechos(true, false, false);
        ZUVwEntidades w;
        w.proFormDatos_Mostrar("NoIdentificacion", "900123");
        QVERIFY(bloqueado(&w));
        QVERIFY(!boton(&w, "BotonGuardar")->isEnabled());
        // A disabled field still accepts text set by code, which makes an unsaved change for the
        // save to refuse.
        campo(&w, 3)->setText("Forzada");
        QVERIFY(!w.proFormDatos_Guardar());
        QCOMPARE(plataforma().textos(), QStringList{core::kSinPermiso});
        QVERIFY(guardado("900123", "Direccion").isNull());
    }

    void cambiosSinGuardar()
    {
        QVERIFY(entidad("900123", "Nueva Eps"));
        ZUVwEntidades w;
        // Nobody typed: no question.
        QVERIFY(w.proFormDatos_ConfirmarSalida());
        QVERIFY(plataforma().mensajes.isEmpty());
        campo(&w, 3)->setText("x");
        const QString pregunta = "¡Oh oh! usted realizó algunos cambios ¿desea guardarlos?";

        // Choosing a row and cancelling keeps the record, and the list shows
        // it chosen (a new one: no row).
        auto *lista = hijo<ui::Rejilla>(&w, "ListaDatos");
        // Cancel keeps both the form and its typing. The list had already moved to the clicked
        // row, so the selection has to be taken back, which may happen a moment later.
        plataforma().respuestas.enqueue(ui::Respuesta::Cancelar);
        lista->setFilaSeleccionada(filaDe(&w, "900123"));
        QCOMPARE(plataforma().textos(), QStringList{pregunta});
        QCOMPARE(campo(&w, 3)->text(), QString("x"));
        QTRY_COMPARE(lista->filaSeleccionada(), 0);
        QVERIFY(w.ZUVCATvFormDatosCambios());

        // Yes with a blank name: marked, and the failure told.
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        QVERIFY(!w.proFormDatos_ConfirmarSalida());
        QCOMPARE(plataforma().textos().last(),
                 QString("¡No puede ser! algo sucedió y no se pudo guardar la información. Si "
                         "sales perderás la información ingresada"));
        // The payer is new and just its address was typed, so identification and name are both
        // missing and both marked.
        QCOMPARE(colorBorde(&w, 2), 5987062);
        QCOMPARE(colorBorde(&w, 1), 5987062);
        QCOMPARE(cuenta(), 2);

        // No discards, and the clicked row is shown.
        plataforma().respuestas.enqueue(ui::Respuesta::No);
        lista->setFilaSeleccionada(filaDe(&w, "0"));
        QCOMPARE(campo(&w, 2)->text(), QString("Particular"));
        // No answer is queued for this move: the changes were discarded by the "No" before, so
        // nothing is asked.
        lista->setFilaSeleccionada(filaDe(&w, "900123"));
        QCOMPARE(campo(&w, 2)->text(), QString("Nueva Eps"));
        QVERIFY(!w.ZUVCATvFormDatosCambios());

        // Yes that saves, while a row is chosen: the chosen row is shown after.
        campo(&w, 3)->setText("Calle 2");
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        lista->setFilaSeleccionada(filaDe(&w, "0"));
        QCOMPARE(guardado("900123", "Direccion").toString(), QString("Calle 2"));
        QCOMPARE(campo(&w, 2)->text(), QString("Particular"));
    }

    // "Sí" with a name the save refuses aloud: its reason is the one box
    // after the question; a blank name, only marked, gets the failure text.
    void siConNombreRechazado_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("ultimo");
        QTest::newRow("carácter invisible")
            << QString("Nueva\u200BEps") << QString(admin::ReglasEntidades::kNombreInvalido);
        QTest::newRow("en blanco")
            << QString()
            << QString("¡No puede ser! algo sucedió y no se pudo guardar la "
                       "información. Si sales perderás la información ingresada");
    }

    // Comparing the whole list of messages, and not just the last, proves that one box follows the
    // question. The count of 1 shows that nothing was stored.
    void siConNombreRechazado()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, ultimo);
        ZUVwEntidades w;
        QVERIFY(activa(w));
        llenar(w, "555", nombre);
        QVERIFY(w.ZUVCATvFormDatosCambios());
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        QVERIFY(!w.proFormDatos_ConfirmarSalida());
        QCOMPARE(plataforma().textos(),
                 (QStringList{"¡Oh oh! usted realizó algunos cambios ¿desea guardarlos?", ultimo}));
        QCOMPARE(cuenta(), 1);
    }

    // A move cancelled leaves the list showing the record still on the
    // form chosen, the one "Eliminar" acts on; a click on the other row
    // asks again, and "No" shows it.
    void filaCanceladaSeEligeOtraVez()
    {
        std::unique_ptr<ZUVwEntidades> ventana;
        QVERIFY(dosConLaPrimera(ventana));
        ZUVwEntidades &w = *ventana;
        auto *lista = hijo<ui::Rejilla>(&w, "ListaDatos");
        campo(&w, 3)->setText("x");
        plataforma().respuestas.enqueue(ui::Respuesta::Cancelar);
        elegirFila(w, "900456");
        // The click travels through the window system, so the test waits for its effect before
        // looking at the form.
        QTRY_COMPARE(plataforma().textos().size(), 1);
        // The selection returns to the first payer; if it stayed on the second, clicking that row
        // again would change nothing and could not ask again.
        QTRY_COMPARE(lista->filaSeleccionada(), filaDe(&w, "900123"));
        QCOMPARE(campo(&w, 2)->text(), QString("Nueva Eps"));
        plataforma().respuestas.enqueue(ui::Respuesta::No);
        elegirFila(w, "900456");
        QTRY_COMPARE(campo(&w, 2)->text(), QString("Otra Eps"));
        QCOMPARE(plataforma().textos().size(), 2);
        QCOMPARE(lista->filaSeleccionada(), filaDe(&w, "900456"));
    }

    // "Sí" to the duplicate offer shows the other record, and the list
    // shows its row chosen: a click on the first one's row goes back to it.
    void ofertaAceptadaEligeSuFila()
    {
        std::unique_ptr<ZUVwEntidades> ventana;
        QVERIFY(dosConLaPrimera(ventana));
        ZUVwEntidades &w = *ventana;
        auto *lista = hijo<ui::Rejilla>(&w, "ListaDatos");
        QLineEdit *nombre = campo(&w, 2);
        // Puts the focus in the name field, so that the later click on the address is a real
        // departure from it and sets off the duplicate check.
        QTest::mouseClick(nombre, Qt::LeftButton, {}, nombre->rect().center());
        nombre->selectAll();
        QTest::keyClicks(nombre, "Otra Eps");
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        QLineEdit *direccion = campo(&w, 3);
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {},
                          direccion->mapTo(&w, direccion->rect().center()));
        QTRY_COMPARE(campo(&w, 1)->text(), QString("900456"));
        QCOMPARE(plataforma().textos(), QStringList{core::kYaExiste});
        // The form changed without a click on the list, so the selection has to follow it;
        // otherwise the click on 900123 below would find its row already chosen.
        QTRY_COMPARE(lista->filaSeleccionada(), filaDe(&w, "900456"));
        elegirFila(w, "900123");
        QTRY_COMPARE(campo(&w, 2)->text(), QString("Nueva Eps"));
    }

    // Renamed by another workstation while shown here,
    // the payer is gone as it was read. Its save says so once, and the list
    // is read again: the payer as it now stands is listed, and no row is the
    // form's (whose typing stays), also after a stopped move, so a click on
    // it shows it.
    void renombradaEnOtraConexion()
    {
        std::unique_ptr<ZUVwEntidades> ventana;
        QVERIFY(dosConLaPrimera(ventana));
        ZUVwEntidades &w = *ventana;
        auto *lista = hijo<ui::Rejilla>(&w, "ListaDatos");
        campo(&w, 3)->setText("Calle 1");
        // The name changes under the same identification. The save still finds no record, so a
        // payer is looked up by more than its key.
        QVERIFY(OtraEstacion(m_clinica->cadenaDatos())
                    .cambiar("UPDATE Entidades SET Nombre = 'Nueva Eps Sur' "
                             "WHERE NoIdentificacion = '900123'"));
        QVERIFY(!w.proFormDatos_Guardar());
        QCOMPARE(plataforma().textos(),
                 QStringList{core::textoRegistroAusente("la entidad 'Nueva Eps'")});
        QVERIFY(columnaLista(&w, "DataValue").contains("Nueva Eps Sur"));
        QVERIFY(!columnaLista(&w, "DataValue").contains("Nueva Eps"));
        // The payer on the form no longer matches a listed one, so no row is selected and a click
        // on any of them counts as a move.
        QTRY_COMPARE(lista->filaSeleccionada(), 0);
        QCOMPARE(campo(&w, 3)->text(), QString("Calle 1"));
        plataforma().respuestas.enqueue(ui::Respuesta::Cancelar);
        elegirFila(w, "900456");
        QTRY_COMPARE(plataforma().textos().size(), 2);
        // The selection is already 0, so a retrying comparison would pass at once. The fixed wait
        // gives a late change of selection the time to show itself.
        QTest::qWait(30);
        QCOMPARE(lista->filaSeleccionada(), 0);
        QCOMPARE(campo(&w, 3)->text(), QString("Calle 1"));
        plataforma().respuestas.enqueue(ui::Respuesta::No);
        // The identification is the one already on the form, but the click reads the payer again:
        // the new name appears and the typed address is gone.
        elegirFila(w, "900123");
        QTRY_COMPARE(campo(&w, 2)->text(), QString("Nueva Eps Sur"));
        QCOMPARE(campo(&w, 3)->text(), QString());
        QTRY_COMPARE(lista->filaSeleccionada(), filaDe(&w, "900123"));
    }

    // One refusal at a time, on the payers' keys: another workstation stores a
    // payer with both the number and the name typed here. The name's offer,
    // answered No, gave the focus back to it and took it from the number the
    // user clicked, whose own offer took it back in turn, without end. One
    // refusal at a time.
    void dosClavesRechazadas()
    {
        ZUVwEntidades w;
        QVERIFY(activa(w));
        QLineEdit *numero = campo(&w, 1);
        QLineEdit *nombre = campo(&w, 2);
        numero->setFocus();
        QTest::keyClicks(numero, "555");
        nombre->setFocus();
        QTest::keyClicks(nombre, "Mia Eps");
        QTRY_VERIFY(nombre->hasFocus());
        // Stored only after both fields were filled, so that leaving the number raised no offer
        // and both keys become duplicates at the same moment.
        QVERIFY(entidad("555", "Mia Eps"));
        // Far more answers than needed, so that an endless exchange of offers has the means to
        // show itself.
        for (int i = 0; i < 20; ++i)
            plataforma().respuestas.enqueue(ui::Respuesta::No);
        // Removes the unused answers on every way out, including a QVERIFY that fails and returns
        // early.
        const auto sinRespuestas = qScopeGuard([this] { plataforma().respuestas.clear(); });
        CajasReales cajas(plataforma());
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {},
                          numero->mapTo(&w, numero->rect().center()));
        // Time for a second offer to follow the first, if one were to come.
        QTest::qWait(200);
        QVERIFY2(!cajas.sinFin(), "un mensaje tras otro, sin fin");
        QCOMPARE(cajas.mostradas(), 1);
        // The refused name keeps the focus although the number was clicked, and the form is still
        // the new payer as typed.
        QTRY_VERIFY(nombre->hasFocus());
        QCOMPARE(nombre->text(), QString("Mia Eps"));
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 1);
    }

    void teclas()
    {
        ZUVwEntidades w;
        QVERIFY(activa(w));
        llenar(w, "555", "Por Teclas");
        // An extra modifier makes it another shortcut: neither the save nor the exit reacts, and
        // Escape does not close the window.
        QTest::keyClick(campo(&w, 2), Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(campo(&w, 2), Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier);
        QTest::keyClick(campo(&w, 2), Qt::Key_Escape);
        QVERIFY(w.isVisible());
        QCOMPARE(cuenta(), 1);
        QVERIFY(plataforma().mensajes.isEmpty());
        QTest::keyClicks(campo(&w, 2), "'");
        QCOMPARE(campo(&w, 2)->text(), QString("Por Teclas"));

        // Starts at a value no window has, so the check below fails if the help dialog never runs.
        double opacidad = -1;
        // Stands in for the dialog's run and reads the opacity during it: the window is dimmed to
        // 100/255, about 0.39, and is back at 1.0 once the dialog ends.
        plataforma().alEjecutar = [&](QDialog &) {
            opacidad = w.windowOpacity();
            return int(QDialog::Rejected);
        };
        QTest::keyClick(campo(&w, 2), Qt::Key_F1);
        QCOMPARE(plataforma().dialogos, QStringList{"ZUVwAyudas"});
        QVERIFY(qAbs(opacidad - 100.0 / 255.0) < 0.01);
        QCOMPARE(w.windowOpacity(), 1.0);

        QTest::keyClick(campo(&w, 2), Qt::Key_B, Qt::ControlModifier);
        QTRY_COMPARE(QApplication::focusWidget(), hijo<QWidget>(&w, "ListaDatosBuscarTXT"));
        // The focus is in the search box now, and the save shortcut still works from there.
        QTest::keyClick(&w, Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(cuenta(), 2);
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 2);
        // Everything was saved a moment ago, so the window closes without a question.
        QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!w.isVisible());
    }
};

QTEST_MAIN(TstZUVwEntidades)
#include "tst_zuvwentidades.moc"
