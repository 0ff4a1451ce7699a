// SPDX-License-Identifier: GPL-3.0-or-later
/* A desktop session manager reduced to what a client's registration needs: it listens for XSMP
   clients, registers each one, prints its address (the value for SESSION_MANAGER) on its first
   line and "registered" on a line of its own for each client it registered. When its standard
   input closes it goes away at once, without a word to its clients, as a crashed manager does. */
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static Status RegisterClient(SmsConn conn, SmPointer data, char* previousId) {
    (void)data;
    char* id = SmsGenerateClientID(conn);
    SmsRegisterClientReply(conn, id);
    free(id);
    free(previousId);
    puts("registered");
    fflush(stdout);
    return 1;
}

static void InteractRequest(SmsConn c, SmPointer d, int type) { (void)c, (void)d, (void)type; }
static void InteractDone(SmsConn c, SmPointer d, Bool cancel) { (void)c, (void)d, (void)cancel; }
static void SaveYourselfRequest(SmsConn c, SmPointer d, int type, Bool shutdown, int style, Bool fast,
                                Bool global) {
    (void)c, (void)d, (void)type, (void)shutdown, (void)style, (void)fast, (void)global;
}
static void SaveYourselfPhase2(SmsConn c, SmPointer d) { (void)c, (void)d; }
static void SaveYourselfDone(SmsConn c, SmPointer d, Bool success) { (void)c, (void)d, (void)success; }
static void CloseConnection(SmsConn c, SmPointer d, int count, char** reasons) {
    (void)d;
    SmFreeReasons(count, reasons);
    SmsCleanUp(c);
}
static void SetProperties(SmsConn c, SmPointer d, int count, SmProp** props) {
    (void)c, (void)d;
    for (int i = 0; i < count; ++i) {
        SmFreeProperty(props[i]);
    }
    free(props);
}
static void DeleteProperties(SmsConn c, SmPointer d, int count, char** names) {
    (void)c, (void)d;
    for (int i = 0; i < count; ++i) {
        free(names[i]);
    }
    free(names);
}
static void GetProperties(SmsConn c, SmPointer d) {
    (void)d;
    SmsReturnProperties(c, 0, NULL);
}

static Status NewClient(SmsConn c, SmPointer d, unsigned long* mask, SmsCallbacks* cb, char** failure) {
    (void)c, (void)d, (void)failure;
    memset(cb, 0, sizeof *cb);
    cb->register_client.callback = RegisterClient;
    cb->interact_request.callback = InteractRequest;
    cb->interact_done.callback = InteractDone;
    cb->save_yourself_request.callback = SaveYourselfRequest;
    cb->save_yourself_phase2_request.callback = SaveYourselfPhase2;
    cb->save_yourself_done.callback = SaveYourselfDone;
    cb->close_connection.callback = CloseConnection;
    cb->set_properties.callback = SetProperties;
    cb->delete_properties.callback = DeleteProperties;
    cb->get_properties.callback = GetProperties;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    return 1;
}

/* Without an ICE authority file of the test's own, a client offers no authentication: the
   manager lets in whoever reaches its sockets, which only the test's processes know of. */
static Bool AnyHost(char* host) {
    (void)host;
    return True;
}

enum { kMaxClients = 16 };

int main(void) {
    char error[256];
    if (!SmsInitialize("stand-in", "1.0", NewClient, NULL, AnyHost, sizeof error, error)) {
        fprintf(stderr, "xsmp_stand_in: %s\n", error);
        return 2;
    }
    int count = 0;
    IceListenObj* listeners = NULL;
    if (!IceListenForConnections(&count, &listeners, sizeof error, error) || count > kMaxClients) {
        fprintf(stderr, "xsmp_stand_in: %s\n", error);
        return 2;
    }
    for (int i = 0; i < count; ++i) {
        IceSetHostBasedAuthProc(listeners[i], AnyHost);
    }
    char* address = IceComposeNetworkIdList(count, listeners);
    printf("%s\n", address);
    fflush(stdout);
    free(address);

    IceConn clients[kMaxClients];
    int clientCount = 0;
    for (;;) {
        struct pollfd fds[2 * kMaxClients + 1];
        int n = 0;
        fds[n++] = (struct pollfd){.fd = STDIN_FILENO, .events = POLLIN};
        for (int i = 0; i < count; ++i) {
            fds[n++] = (struct pollfd){.fd = IceGetListenConnectionNumber(listeners[i]), .events = POLLIN};
        }
        for (int i = 0; i < clientCount; ++i) {
            fds[n++] = (struct pollfd){.fd = IceConnectionNumber(clients[i]), .events = POLLIN};
        }
        if (poll(fds, (nfds_t)n, -1) < 0) {
            continue;
        }
        if (fds[0].revents != 0) {
            _exit(0); /* every socket closes with the process */
        }
        for (int i = 0; i < count; ++i) {
            if (fds[1 + i].revents != 0 && clientCount < kMaxClients) {
                IceAcceptStatus status;
                IceConn conn = IceAcceptConnection(listeners[i], &status);
                if (conn != NULL) {
                    clients[clientCount++] = conn;
                }
            }
        }
        for (int i = 0; i < clientCount; ++i) {
            if (fds[1 + count + i].revents != 0) {
                IceProcessMessages(clients[i], NULL, NULL);
            }
        }
    }
}
